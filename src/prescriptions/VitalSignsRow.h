#pragma once

#include "output/TimesText.h"

#include <QString>

class StackedRows;
class MyDynaPDFMBS;

// The row of a prescription printout that holds the vital signs at its left and, on most layouts,
// the next appointment right-aligned at its right. Both are typed texts of any length: each prints
// whole through the rows (see StackedRows), continuing on further pages. When the two share one
// line without meeting they stand side by side as laid out; else the appointment takes a row of
// its own under the signs.
namespace VitalSignsRow {

// Whether the signs and the appointment share the row's line without meeting.
bool sideBySide(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& signs,
                const QString& signsText, const TimesText::Box& appointment, const QString& appointmentText);

// Writes the row and returns where the row the layout puts at `nextRowTop` stands now: there,
// when the row kept to its line; else below all the row printed, on the page where it ended.
double write(MyDynaPDFMBS& document, StackedRows& rows, TimesText::Face face, double size,
             const TimesText::Box& signs, const QString& signsText, const TimesText::Box& appointment,
             const QString& appointmentText, double nextRowTop);

} // namespace VitalSignsRow
