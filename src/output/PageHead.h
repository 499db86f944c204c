#pragma once

#include "output/PatientLines.h"
#include "output/TimesText.h"

#include <QList>
#include <QRectF>

class MyDynaPDFMBS;

// The head of a page: the items at its top that name the patient and the record (the name and its
// label, the date, a title, a diagnosis), each written whole at its place. The name and the title
// lead it: where they wrap, or stand lower than laid out, what the layout puts below a leading
// item's first line moves down by as far as that item reaches past its first line's place, so that
// a page keeps its shape under a long name. A page begins a head of its own.
class PageHead {
public:
    // Writes an item that names the record beside the leading ones (a label, the date): it moves
    // nothing, but what it reaches stands clear of it (see clearance).
    PatientLines::Written write(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& box,
                                TimesText::Align align, const QString& text);
    // Writes a leading item (the name, the title) in `box`, which the layout put at `laidOutTop`
    // (a title moved below the name stands lower): its lines below that place's first line move
    // what the layout puts below that place.
    PatientLines::Written writeLeading(MyDynaPDFMBS& document, TimesText::Face face, double size,
                                       const TimesText::Box& box, TimesText::Align align, const QString& text,
                                       double laidOutTop);

    // Writes an item that reads on below the head (a diagnosis under the patient line), which the
    // layout put at `laidOutTop` and the first item below it at `nextTop`: it stands below the head
    // items it would reach, whole, and what the layout puts below its place moves down only as
    // far as it reaches into that item.
    PatientLines::Written writeReaching(MyDynaPDFMBS& document, TimesText::Face face, double size, TimesText::Box box,
                                        TimesText::Align align, const QString& text, double laidOutTop, double nextTop);

    // Where an item the layout puts at y stands: lower by the furthest drop of the leading items
    // laid out above it.
    double below(double y) const;
    // How far an item the layout puts at y must move so that no head item that starts above it
    // reaches it (a signature, pictures): 0 when none does.
    double clearance(double y) const;
    // Whether a head item stands within the area, and the lowest point of the head.
    bool reaches(const QRectF& area) const;
    double bottom() const;

    // The page is done: the next one begins without a head.
    void clear();

private:
    PatientLines::Written noted(const PatientLines::Written& written);

    // A leading item's place as laid out, and how far what stands below it moves.
    struct Lead {
        double laidOutTop;
        double drop;
    };

    QList<QRectF> m_items;
    QList<Lead> m_leads;
};
