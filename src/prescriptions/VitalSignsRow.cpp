#include "prescriptions/VitalSignsRow.h"

#include "output/MyDynaPDFMBS.h"
#include "output/StackedRows.h"

#include <algorithm>

namespace VitalSignsRow {

namespace {

const QString Family = QStringLiteral("Times");

bool oneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// Whether the text stands on one line of its box.
bool keepsToLine(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& box,
                 const QString& text)
{
    return oneLine(text)
        && TimesText::width(document, face, size, text)
        <= std::min(box.x + box.width, document.GetPageWidth() - MyDynaPDFMBS::PageMargin) - box.x;
}

} // namespace

bool sideBySide(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& signs,
                const QString& signsText, const TimesText::Box& appointment, const QString& appointmentText)
{
    // The row runs from the signs' left to the appointment's right.
    const TimesText::Box row{signs.x, signs.y, appointment.x + appointment.width - signs.x, signs.height};
    return keepsToLine(document, face, size, signs, signsText)
        && keepsToLine(document, face, size, row, signsText + appointmentText);
}

double write(MyDynaPDFMBS& document, StackedRows& rows, TimesText::Face face, double size, const TimesText::Box& signs,
             const QString& signsText, const TimesText::Box& appointment, const QString& appointmentText,
             double nextRowTop)
{
    bool keptToLine = keepsToLine(document, face, size, signs, signsText);
    rows.write(Family, face, size, signs, TimesText::Left, signsText);
    if (!appointmentText.isEmpty()) {
        keptToLine = sideBySide(document, face, size, signs, signsText, appointment, appointmentText);
        TimesText::Box box = appointment;
        if (!keptToLine)
            box.y = rows.top(appointment.y + size);
        rows.write(Family, face, size, box, TimesText::Right, appointmentText);
    }
    return keptToLine ? nextRowTop : rows.top(nextRowTop);
}

} // namespace VitalSignsRow
