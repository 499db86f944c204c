#include "platform/pdf/GlyphCoverage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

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

// Whether the text layout draws the cluster in the text's font: from that font, or from the face
// it falls back to, which is the fallback family's face of the text's weight and slant (a light
// face beside the book one may lack glyphs the book face has). Laid out as the box lays it out,
// and remembered, since the fonts do not change while the application runs.
bool layoutDraws(QStringView cluster, const QFont& font)
{
    static QMutex guard;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&guard);
    const QString key = font.key() + QLatin1Char('\n') + cluster.toString();
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    QTextLayout layout(cluster.toString(), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<char32_t> needed;
    for (const char32_t character : cluster.toUcs4()) {
        if (!needsNoGlyph(character))
            needed.append(character);
    }
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const bool draws = std::any_of(runs.begin(), runs.end(), [&](const QGlyphRun& run) {
        const QRawFont face = run.rawFont();
        return std::all_of(needed.begin(), needed.end(),
                           [&](char32_t character) { return face.supportsCharacter(character); });
    });
    known.insert(key, draws);
    return draws;
}

bool drawable(QStringView cluster, const QFont& font, const QFontMetricsF& metrics)
{
    for (const char32_t character : cluster.toUcs4()) {
        if (!needsNoGlyph(character) && !metrics.inFontUcs4(character))
            return layoutDraws(cluster, font);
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
