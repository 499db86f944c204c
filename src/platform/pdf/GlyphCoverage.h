#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

class QFont;

namespace pdf::GlyphCoverage {

// What a visible character prints as when no installed face has a glyph for it: the replacement
// character, so that nothing the user typed vanishes unseen.
inline constexpr char16_t MissingGlyphMark = u'\uFFFD';

// A text as it prints in a font.
struct Printable {
    QString text;
    // The ranges of text that another face draws, each with that face's font in its format; none
    // when the font's own face has every character.
    QList<QTextLayout::FormatRange> fallbacks;
};

// The text laid out cluster by cluster (a letter with its modifiers and joined parts): a cluster the
// font's face lacks is drawn from the installed face that has all its characters (FallbackFace);
// one that no installed face has becomes the mark, drawn the same way when the face lacks it too.
// A text the face covers comes back unchanged, with no ranges.
Printable printable(const QString& text, const QFont& font);

} // namespace pdf::GlyphCoverage
