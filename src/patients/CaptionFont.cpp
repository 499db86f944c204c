/*
 * Replaces a widget's whole font with a light Yanone Kaffeesatz at the requested pixel height.
 */
#include "patients/CaptionFont.h"

#include <QFont>
#include <QWidget>

namespace CaptionFont {

void apply(QWidget* caption, int pixelSize)
{
    QFont font(QStringLiteral("Yanone Kaffeesatz"));
    font.setWeight(QFont::Light);
    font.setPixelSize(pixelSize);
    caption->setFont(font);
}

} // namespace CaptionFont
