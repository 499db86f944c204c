/*
 * Places a prescription's vital signs and next appointment by handing both texts to the document's
 * TextFlow. add() puts in the signs first, then lets sideBySide() measure both texts to decide
 * whether the appointment goes beside them or one row lower. The signs must go in first, because
 * the appointment can be added as reading on from them.
 */
#include "prescriptions/VitalSignsRow.h"

#include "output/MyDynaPDFMBS.h"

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
    // The right page margin caps the box: at x 50 and 600 wide, on a page of 612 with a margin of
    // 36, the text may take 576 - 50 = 526.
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

void add(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& signs,
         const QString& signsText, const TimesText::Box& appointment, const QString& appointmentText)
{
    TextFlow& flow = document.Flow;
    flow.add(Family, face, size, signs, TimesText::Left, signsText);
    if (appointmentText.isEmpty())
        return;
    if (sideBySide(document, face, size, signs, signsText, appointment, appointmentText)) {
        // Beside the signs on their line, wherever they stand.
        if (signsText.isEmpty())
            flow.add(Family, face, size, appointment, TimesText::Right, appointmentText);
        else
            flow.addReadingOnBeside(Family, face, size, appointment, TimesText::Right, appointmentText);
        return;
    }
    // One font size lower than laid out: at size 12, y 100 becomes 112.
    const TimesText::Box ownRow{appointment.x, appointment.y + size, appointment.width, appointment.height};
    flow.addReadingOn(Family, face, size, ownRow, TimesText::Right, appointmentText, TextFlow::Gap);
}

} // namespace VitalSignsRow
