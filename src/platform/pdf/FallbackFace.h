#pragma once

#include <QFont>
#include <QList>

#include <optional>

namespace pdf::FallbackFace {

// The font that draws characters the face of `font` lacks: the installed face that fontconfig
// ranks first for the font's family, weight and slant among the faces that have every one of the
// characters, at the font's size. None when no installed face has them all.
//
// The search looks at every face, not only at each fallback family's face of the text's weight,
// which is all a text layout tries: a light text falls back to DejaVu Sans's ExtraLight face,
// which lacks the symbols its Book face has.
std::optional<QFont> forCharacters(const QList<char32_t>& characters, const QFont& font);

} // namespace pdf::FallbackFace
