#pragma once

#include "output/TimesText.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class MyDynaPDFMBS;

// The lines that name the patient at the top of the clinical printouts.
namespace PatientLines {

// The surnames label, one blank, the given-names label: "Pérez López Ana".
QString name(const QString& surnames, const QString& givenNames);

// The width the patient's name may take, written in its box at `size` points beside other texts
// (their top-left corners, such as the date's): it ends half a blank's width before the first of
// them that starts right of the name on the name's first line, so that a long name wraps there
// instead of running over it. The box's own width when nothing stands there, or when the text
// starts too close to the name to leave it a word's room (a layout that writes them over each other).
double widthBefore(const TimesText::Box& name, double size, const QList<QPointF>& beside);

// Where a head item written at its fixed place stands on the page.
struct Written {
    QRectF ink;             // its lines, as wide as the widest; empty when nothing was drawn
    double firstLineHeight; // 0 when nothing was drawn

    // The height its lines after the first take: what the layout puts below the item's first line
    // moves down by it. 0 for an item on one line.
    double extraHeight() const { return ink.isEmpty() ? 0 : ink.height() - firstLineHeight; }
};

// Writes a head item (the patient's name, the date, a title) as TimesText::write does, but whole
// whatever the box's height, down to the page's bottom margin; nothing for a size of 0 or less.
// Tells where it stands.
Written write(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& box,
              TimesText::Align align, const QString& text);

// The identification line of the ophthalmology and paediatric documents: age, sex, address and
// telephones behind their labels, each label printed whatever its value.
QString identificationLine(const QString& age, const QString& sex, const QString& address, const QString& telephones);

// The pregnancy dating of a progress note, every label printed whatever its value; none for a
// patient marked "Masculino" (a patient whose sex is not marked gets the line).
struct Pregnancy {
    QString lastPeriod;   // FUR
    QString gestation;    // "10 semanas y 3 días"
    QString dueDate;
    QString trimester;
};
std::optional<QString> pregnancyLine(const QString& sex, const Pregnancy& pregnancy);

} // namespace PatientLines
