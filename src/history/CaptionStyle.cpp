#include "history/CaptionStyle.h"

#include <QFontDatabase>
#include <QLabel>

// Outside any namespace, as the resource's initialiser requires; the library is static.
static void loadCaptionFontResource()
{
    Q_INIT_RESOURCE(historyfonts);
}

namespace {

// Registered once per process: Qt would list a second registration as a second family.
QString captionFamily()
{
    static const QString family = [] {
        loadCaptionFontResource();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/YanoneKaffeesatz-Thin.otf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Without the resource the labels ask for the family by name and Qt falls back from there.
        return families.isEmpty() ? QStringLiteral("Yanone Kaffeesatz") : families.first();
    }();
    return family;
}

} // namespace

namespace CaptionStyle {

void apply(QWidget* root)
{
    QFont font(captionFamily());
    font.setWeight(QFont::ExtraLight);
    font.setPixelSize(18);
    for (QLabel* label : root->findChildren<QLabel*>())
        label->setFont(font);
}

} // namespace CaptionStyle
