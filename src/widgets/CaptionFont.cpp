#include "widgets/CaptionFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

// Outside any namespace, as the resource's initialiser requires; the library is static.
static void loadCaptionFontResource()
{
    Q_INIT_RESOURCE(captionfonts);
}

namespace {

// Registered once per process: Qt would list a second registration as a second family.
QString captionFamily()
{
    static const QString family = [] {
        loadCaptionFontResource();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/YanoneKaffeesatz-Thin.otf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Without the resource the captions ask for the family by name and Qt falls back from there.
        return families.isEmpty() ? QStringLiteral("Yanone Kaffeesatz") : families.first();
    }();
    return family;
}

} // namespace

namespace CaptionFont {

void apply(QWidget* caption, int pixelSize)
{
    QFont font(captionFamily());
    font.setWeight(QFont::ExtraLight);
    font.setPixelSize(pixelSize);
    caption->setFont(font);
}

} // namespace CaptionFont
