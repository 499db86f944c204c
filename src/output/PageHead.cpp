/*
 * Remembers where the texts at the head of a page really ended, so that what stands under them can
 * move clear. Each writing method passes through noted, which keeps the ink; two of them also keep
 * a lead, the distance later lines must drop. below answers from the leads, the other queries from
 * the ink, so the head has to be written before they are asked.
 */
#include "output/PageHead.h"

#include "output/TextFlow.h"

#include <algorithm>

PatientLines::Written PageHead::write(MyDynaPDFMBS& document, TimesText::Face face, double size,
                                      const TimesText::Box& box, TimesText::Align align, const QString& text)
{
    return noted(PatientLines::write(document, face, size, box, align, text));
}

PatientLines::Written PageHead::writeLeading(MyDynaPDFMBS& document, TimesText::Face face, double size,
                                             const TimesText::Box& box, TimesText::Align align, const QString& text,
                                             double laidOutTop)
{
    // Laid out at 100 but written at 110 with 12 points of extra lines, a text leaves a drop of
    // 22.
    const PatientLines::Written written = write(document, face, size, box, align, text);
    if (written.ink.isEmpty())
        return written;
    // As far below its first line at its own place as its lines reach.
    m_leads.append({laidOutTop, box.y - laidOutTop + written.extraHeight()});
    return written;
}

PatientLines::Written PageHead::writeReaching(MyDynaPDFMBS& document, TimesText::Face face, double size,
                                               TimesText::Box box, TimesText::Align align, const QString& text,
                                               double laidOutTop, double nextTop)
{
    // Clearance is never negative, so the text moves down or stays, and the lead below is taken
    // from where it finally stands.
    box.y += clearance(box.y);
    const PatientLines::Written written = write(document, face, size, box, align, text);
    if (!written.ink.isEmpty())
        m_leads.append({laidOutTop, written.ink.bottom() + TextFlow::Gap - nextTop});
    return written;
}

PatientLines::Written PageHead::noted(const PatientLines::Written& written)
{
    // A text that left no ink takes no room and moves nothing.
    if (!written.ink.isEmpty())
        m_items.append(written.ink);
    return written;
}

double PageHead::below(double y) const
{
    // The largest drop counts, not the sum: drops of 22 and 5 above y 140 give 162. Starting at 0,
    // a negative drop never pulls a line up.
    double drop = 0;
    for (const Lead& lead : m_leads) {
        if (y > lead.laidOutTop)
            drop = std::max(drop, lead.drop);
    }
    return y + drop;
}

double PageHead::clearance(double y) const
{
    // Starting one gap above y makes the result 0 when nothing reaches that far. An item starting
    // above y 120 and ending at 130 gives 10 plus the gap.
    double headBottom = y - TextFlow::Gap;
    for (const QRectF& item : m_items) {
        if (item.top() < y)
            headBottom = std::max(headBottom, item.bottom());
    }
    return headBottom + TextFlow::Gap - y;
}

bool PageHead::reaches(const QRectF& area) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const QRectF& item) { return area.intersects(item); });
}

double PageHead::bottom() const
{
    double lowest = 0;
    for (const QRectF& item : m_items)
        lowest = std::max(lowest, item.bottom());
    return lowest;
}

void PageHead::clear()
{
    m_items.clear();
    m_leads.clear();
}
