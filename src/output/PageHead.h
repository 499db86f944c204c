#pragma once

#include "output/PatientLines.h"
#include "output/TimesText.h"

#include <QList>
#include <QRectF>

#include <optional>

class MyDynaPDFMBS;

// The head of a page: the items at its top that name the patient and the record (the name and its
// label, the date, a title), each written whole at its place. The name and the title lead it:
// where they wrap, what the layout puts below the head's first line moves down by the lines they
// took beyond their first, so that a page keeps its shape under a long name. A page begins a head
// of its own.
class PageHead {
public:
    // Writes an item that names the record beside the leading ones (a label, the date): it moves
    // nothing, but what it reaches stands clear of it (see clearance).
    PatientLines::Written write(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& box,
                                TimesText::Align align, const QString& text);
    // Writes a leading item (the name, the title) in `box`, which the layout put at `laidOutTop`
    // (a title moved below the name stands lower): its lines below that place's first line move
    // what stands below the head. The first one written is the head's first line.
    PatientLines::Written writeLeading(MyDynaPDFMBS& document, TimesText::Face face, double size,
                                       const TimesText::Box& box, TimesText::Align align, const QString& text,
                                       double laidOutTop);

    // Where an item the layout puts at y stands: lower by the head's drop when y lies below the
    // head's first line.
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

    QList<QRectF> m_items;
    std::optional<double> m_firstLineTop;
    double m_drop = 0;
};
