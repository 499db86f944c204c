/*
 * Turns a document's font names and style words into QFonts and adds font files from folders to
 * Qt's font database. familyFor substitutes a few names, font builds the QFont from the family it
 * is given without substituting, and addSearchPath widens what isInstalled can find.
 */
#include "platform/pdf/PdfFonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

#include <algorithm>

namespace pdf::PdfFonts {

namespace {

constexpr int DefaultWeight = 400;
constexpr int WeightShift = 20;
constexpr int WeightMask = 0x3FF;

} // namespace

QString familyFor(const QString& name)
{
    // The whole name must match, in any case: "TIMES" is mapped, "Times New Roman" is returned
    // unchanged.
    if (name.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (name.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return name;
}

bool isInstalled(const QString& family)
{
    return QFontDatabase::hasFamily(family);
}

QFont font(const QString& family, int style, double size)
{
    // A style of 700 << 20 gives 700. The ten-bit mask lets values up to 1023 through, which the
    // clamp below brings down to 1000.
    const int weight = (style >> WeightShift) & WeightMask;
    QFont font(family);
    font.setWeight(QFont::Weight(std::clamp(weight == 0 ? DefaultWeight : weight, 1, 1000)));
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool addSearchPath(const QString& folder, bool recursive, QStringList* problems)
{
    // Qt keeps application fonts for the whole process; registering a file twice would list its
    // family twice.
    static QSet<QString> registered;

    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isReadable()) {
        *problems << QStringLiteral("The font folder \"%1\" cannot be read.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QDirIterator files(folder, {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")},
                       QDir::Files | QDir::Readable,
                       recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    bool complete = true;
    while (files.hasNext()) {
        // The canonical path makes a file and a link to it count as one.
        const QString file = QFileInfo(files.next()).canonicalFilePath();
        if (registered.contains(file))
            continue;
        if (QFontDatabase::addApplicationFont(file) < 0) {
            *problems << QStringLiteral("The font file \"%1\" cannot be loaded.").arg(QDir::toNativeSeparators(file));
            // A failed file is not remembered, so a later call tries and reports it again; the
            // loop goes on to the remaining files.
            complete = false;
            continue;
        }
        registered.insert(file);
    }
    return complete;
}

} // namespace pdf::PdfFonts
