#pragma once

#include <QString>

class QFont;

namespace pdf::GlyphCoverage {

// What a visible character prints as when neither the text's font nor any font on the machine has
// a glyph for it: the replacement character, so that nothing the user typed vanishes unseen.
inline constexpr char16_t MissingGlyphMark = u'\uFFFD';

// The text with every visible character that no installed font can draw replaced by the mark; a
// whole cluster (a letter with its modifiers and joined parts) takes one mark. Characters the
// text's font lacks but the text layout finds in the face it falls back to (another family's face
// of the text's weight and slant) are left alone: the layout draws them from that face.
QString printable(const QString& text, const QFont& font);

} // namespace pdf::GlyphCoverage
