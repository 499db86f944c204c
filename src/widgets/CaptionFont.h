#pragma once

class QWidget;

// The face of the pages' captions: the thinnest weight of the light condensed "Yanone
// Kaffeesatz". It comes with the application's resources, so it does not depend on the machine.
namespace CaptionFont {

// Sets the caption face on `caption`, which keeps its text, alignment and colour. Sizes are in
// pixels, as the pages' layouts are.
void apply(QWidget* caption, int pixelSize = 18);

} // namespace CaptionFont
