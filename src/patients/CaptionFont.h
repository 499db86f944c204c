#pragma once

class QWidget;

// The light condensed face of the patient page's captions.
namespace CaptionFont {

// Sizes are in pixels, as the page's layout is.
void apply(QWidget* caption, int pixelSize = 18);

} // namespace CaptionFont
