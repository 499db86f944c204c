#include "platform/pdf/GlyphCoverage.h"

#include "platform/pdf/FallbackFace.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>

#include <algorithm>
#include <optional>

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

// The characters of the text that need a glyph.
QList<char32_t> glyphCharacters(QStringView text)
{
    QList<char32_t> needed;
    for (const char32_t character : text.toUcs4()) {
        if (!needsNoGlyph(character))
            needed.append(character);
    }
    return needed;
}

bool faceHas(const QRawFont& face, QStringView text)
{
    const QList<char32_t> needed = glyphCharacters(text);
    return std::all_of(needed.begin(), needed.end(),
                       [&](char32_t character) { return face.supportsCharacter(character); });
}

// FallbackFace's font for the cluster, remembered: the installed fonts do not change while the
// application runs, and a search ranks every installed face.
std::optional<QFont> fallbackFor(QStringView cluster, const QFont& font)
{
    static QMutex guard;
    static QHash<QString, std::optional<QFont>> known;
    const QMutexLocker lock(&guard);
    const QString key = font.key() + QLatin1Char('\n') + cluster.toString();
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    const std::optional<QFont> fallback = FallbackFace::forCharacters(glyphCharacters(cluster), font);
    known.insert(key, fallback);
    return fallback;
}

// Appends `drawn` to the printable text, in `fallback` when there is one; a range that goes on in
// the same font grows.
void append(Printable& printable, const QString& drawn, const std::optional<QFont>& fallback)
{
    const int start = int(printable.text.size());
    printable.text += drawn;
    if (!fallback)
        return;
    if (!printable.fallbacks.isEmpty()) {
        QTextLayout::FormatRange& last = printable.fallbacks.last();
        if (last.start + last.length == start && last.format.font() == *fallback) {
            last.length += int(drawn.size());
            return;
        }
    }
    QTextCharFormat format;
    format.setFont(*fallback);
    printable.fallbacks.append({start, int(drawn.size()), format});
}

} // namespace

Printable printable(const QString& text, const QFont& font)
{
    const QRawFont face = QRawFont::fromFont(font);
    // Plain texts pass through untouched, without splitting them into clusters.
    if (faceHas(face, text))
        return {text, {}};

    const QString mark{QChar(MissingGlyphMark)};
    Printable result;
    result.text.reserve(text.size());
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        const QStringView cluster = QStringView(text).mid(start, end - start);
        start = end;
        if (faceHas(face, cluster)) {
            append(result, cluster.toString(), std::nullopt);
        } else if (const std::optional<QFont> fallback = fallbackFor(cluster, font)) {
            append(result, cluster.toString(), fallback);
        } else {
            append(result, mark, faceHas(face, mark) ? std::nullopt : fallbackFor(mark, font));
        }
    }
    return result;
}

} // namespace pdf::GlyphCoverage
