#include "platform/pdf/GlyphCoverage.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace pdf::GlyphCoverage {

namespace {

// Characters that take no glyph of their own: controls, format characters such as the zero-width
// joiner, line and paragraph separators, variation selectors.
bool needsNoGlyph(char32_t character)
{
    if ((character >= 0xFE00 && character <= 0xFE0F) || (character >= 0xE0100 && character <= 0xE01EF))
        return true;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
        return true;
    default:
        return false;
    }
}

// Whether any installed font has a glyph for the character in the text's weight and slant: the
// text layout falls back to the face of that weight and slant, which in a family (a light face
// beside the book one) may lack glyphs the family's book face has. Asked only for characters the
// text's own font lacks, and remembered, since the fonts do not change while the application runs.
bool anyFontHas(char32_t character, const QFont& font)
{
    static QMutex guard;
    static QHash<quint64, bool> known;
    const QMutexLocker lock(&guard);
    const quint64 key = quint64(character) << 32 | quint64(font.weight()) << 1 | quint64(font.italic());
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    bool has = false;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        QFont face(family);
        face.setWeight(font.weight());
        face.setItalic(font.italic());
        if (QRawFont::fromFont(face).supportsCharacter(character)) {
            has = true;
            break;
        }
    }
    known.insert(key, has);
    return has;
}

bool drawable(QStringView cluster, const QFont& font, const QFontMetricsF& metrics)
{
    for (const char32_t character : cluster.toUcs4()) {
        if (needsNoGlyph(character) || metrics.inFontUcs4(character))
            continue;
        if (!anyFontHas(character, font))
            return false;
    }
    return true;
}

} // namespace

QString printable(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    // Plain texts pass through untouched, without splitting them into clusters.
    bool complete = true;
    for (const char32_t character : QStringView(text).toUcs4()) {
        if (!needsNoGlyph(character) && !metrics.inFontUcs4(character)) {
            complete = false;
            break;
        }
    }
    if (complete)
        return text;

    QString result;
    result.reserve(text.size());
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        const QStringView cluster = QStringView(text).mid(start, end - start);
        if (drawable(cluster, font, metrics))
            result += cluster;
        else
            result += QChar(MissingGlyphMark);
        start = end;
    }
    return result;
}

} // namespace pdf::GlyphCoverage
