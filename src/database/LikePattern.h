#pragma once

#include <QString>

// Patterns for LIKE that match the user's text literally: its "%", "_" and "\" are escaped, so
// "50%" finds "50%" and "a_" finds "a_" only. Every such LIKE carries the clause Escape.
namespace LikePattern {

// Written after "column LIKE ?".
inline const QString Escape = QStringLiteral(" ESCAPE '\\'");

// The text with its wildcards and the escape character escaped.
QString literal(QString text);
// Texts that begin with `text`.
QString prefix(const QString& text);
// Texts that hold `text` anywhere.
QString contains(const QString& text);

} // namespace LikePattern
