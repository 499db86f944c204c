#pragma once

#include <QString>

// Patterns for LIKE that match the user's text literally: its "%", "_" and "\" are escaped, so
// "50%" finds "50%" and "a_" finds "a_" only. Every such LIKE carries the clause Escape. The
// connections' LIKE sets case and accents aside (FoldingLike). A pasted text is searched by its
// first MaxLength characters: nobody types more, and matching takes longer the longer it is.
namespace LikePattern {

inline constexpr qsizetype MaxLength = 300;

// Written after "column LIKE ?".
inline const QString Escape = QStringLiteral(" ESCAPE '\\'");

// The text, cut to MaxLength, with its wildcards and the escape character escaped.
QString literal(QString text);
// Texts that begin with `text`.
QString prefix(const QString& text);
// Texts that hold `text` anywhere.
QString contains(const QString& text);

} // namespace LikePattern
