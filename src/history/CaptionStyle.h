#pragma once

class QWidget;

// The face of the clinical history's captions: the light condensed "Yanone Kaffeesatz" at 18
// pixels, the size the page's layout is drawn in. Entry fields keep their own fonts.
namespace CaptionStyle {

// Sets the caption face on every label under `root`; each label keeps its text, alignment and
// colour. The face comes with the application's resources, so it does not depend on the machine.
void apply(QWidget* root);

} // namespace CaptionStyle
