#pragma once

#include <QString>

// How a measure typed into a field reads wherever a value is computed from it. Practices type
// "1,65" as often as "1.65": both are the same measure, and the field keeps what was typed.
namespace TypedMeasure {

// The decimal number the text starts with, after any blanks, with a comma read as the decimal
// point ("1,65" and "1.65" read 1.65, "70,5 kg" reads 70.5); 0 when the text starts with none.
double read(const QString& text);

} // namespace TypedMeasure
