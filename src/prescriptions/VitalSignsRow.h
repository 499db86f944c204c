#pragma once

#include "output/TimesText.h"

#include <QString>

class MyDynaPDFMBS;

// The row of a prescription printout that holds the vital signs at its left and, on most layouts,
// the next appointment right-aligned at its right. Both are typed texts of any length: each prints
// whole among the page's free texts (see TextFlow), continuing on further pages, and what the layout
// puts below reads on from their end. When the two share one line without meeting they stand side
// by side as laid out; else the appointment takes a row of its own under the signs.
namespace VitalSignsRow {

// Whether the signs and the appointment share the row's line without meeting.
bool sideBySide(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& signs,
                const QString& signsText, const TimesText::Box& appointment, const QString& appointmentText);

// Hands the row to the page's free texts.
void add(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& signs,
         const QString& signsText, const TimesText::Box& appointment, const QString& appointmentText);

} // namespace VitalSignsRow
