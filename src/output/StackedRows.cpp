#include "output/StackedRows.h"

#include "output/MyDynaPDFMBS.h"

#include <QList>
#include <QRectF>

#include <algorithm>
#include <utility>

namespace {

// Texts starting within this of a row's top belong to that row, not above it.
constexpr double Tolerance = 0.5;
// Lines are measured in floating point; a line that ends within this of a row's top leaves it be.
constexpr double FitTolerance = 0.01;
// At most this between two lines of one text.
constexpr double Leading = 1;

} // namespace

StackedRows::StackedRows(MyDynaPDFMBS& document, double left, double right)
    : StackedRows(document, left, right, document.GetPageHeight())
{
}

StackedRows::StackedRows(MyDynaPDFMBS& document, double left, double right, double bottom, MovedBy movedBy)
    : m_document(document)
    , m_left(left)
    , m_right(right)
    , m_movedBy(movedBy)
    , m_area{0, bottom}
{
}

double StackedRows::clearOf(double y) const
{
    QList<QRectF> band;
    for (const QRectF& ink : m_document.DrawnOnPage()) {
        // A text's box often runs to the page's edge whatever it holds: where it starts tells its column.
        if (ink.left() > m_left - Tolerance && ink.left() < m_right - Tolerance)
            band.append(ink);
    }
    std::sort(band.begin(), band.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // What starts above the row, and the further lines of a text that runs into it.
    double lowest = y;
    for (const QRectF& ink : std::as_const(band)) {
        const bool above = ink.top() < y - Tolerance;
        const bool continues = lowest > y + FitTolerance && ink.top() <= lowest + Leading;
        if (above || continues)
            lowest = std::max(lowest, ink.bottom());
    }
    return lowest <= y + FitTolerance ? y : lowest + TextFlow::Gap;
}

double StackedRows::top(double y)
{
    finish();
    const double placed = y + m_moved;
    // Below the rows' own lines that reach into it, which their blank lines do not break off.
    const double belowRows = m_reach > placed + FitTolerance ? m_reach + TextFlow::Gap : placed;
    const double clear = m_movedBy == MovedBy::AnythingAbove ? std::max(clearOf(placed), belowRows) : belowRows;
    if (clear > placed)
        m_moved = clear - y;
    m_lastTop = clear;
    return clear;
}

double StackedRows::bottomBelow(double y, double left, double right) const
{
    double bottom = m_area.bottom;
    for (const QRectF& ink : m_document.DrawnOnPage()) {
        if (ink.left() < right - Tolerance && ink.right() > left + Tolerance && ink.top() > y + Tolerance)
            bottom = std::min(bottom, ink.top());
    }
    return bottom;
}

void StackedRows::write(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                        TimesText::Align align, const QString& text, const std::optional<TimesText::Heading>& heading)
{
    draw({{family, face, size, box, align, text}, heading, 0}, false);
}

void StackedRows::draw(Text text, bool mustStart)
{
    TimesText::Heading& written = text.written;
    const double right = std::min(written.box.x + written.box.width, m_document.GetPageWidth());
    const double bottom = bottomBelow(written.box.y, written.box.x, right);
    // No room for a line above what closes the page: the text starts on the next, heading and all.
    if (!mustStart && text.nextLine == 0 && written.box.y + 2 * written.size > bottom) {
        m_leftOver.push_back(std::move(text));
        return;
    }
    if (const std::optional<TimesText::Heading> heading = std::exchange(text.heading, std::nullopt)) {
        const qsizetype headingFrom = m_document.DrawnOnPage().size();
        TimesText::write(m_document, heading->family, heading->face, heading->size, heading->box, heading->align,
                         heading->text);
        noteLines(headingFrom, false);
    }
    m_document.SetFont(written.family, written.face, written.size, true, MyDynaPDFMBS::CodePage);
    int lineCount = 0;
    const qsizetype drawnBefore = m_document.DrawnOnPage().size();
    const int next = m_document.WriteFTextLines(written.box.x, written.box.y, written.box.width, written.align,
                                                written.text, text.nextLine, bottom, &lineCount);
    if (next < 0) // reported by the document; the text cannot be drawn at all
        return;
    const bool wrapped = text.nextLine > 0 || next - text.nextLine > 1;
    noteLines(drawnBefore, m_movedBy == MovedBy::AnythingAbove || wrapped);
    if (next >= lineCount)
        return;
    text.nextLine = next;
    m_leftOver.push_back(std::move(text));
}

void StackedRows::noteLines(qsizetype from, bool movesRows)
{
    for (const QRectF& line : m_document.DrawnOnPage().mid(from)) {
        m_lowest = std::max(m_lowest, line.bottom());
        if (movesRows)
            m_reach = std::max(m_reach, line.bottom());
    }
}

void StackedRows::finish()
{
    while (!m_leftOver.empty()) {
        std::vector<Text> texts = std::exchange(m_leftOver, {});
        // The row that did not start keeps its texts' places relative to its top (its heading's).
        double lead = m_lastTop;
        for (const Text& text : texts) {
            if (text.nextLine == 0)
                lead = std::min(lead, text.leadTop());
        }
        m_area = m_document.Flow.continuePage(m_document);
        m_reach = 0;
        m_lowest = 0;
        // Under the continuation heading, however many lines it took.
        const double start = clearOf(m_area.top);
        const double shift = start - lead;
        m_moved += shift;
        m_lastTop += shift;
        for (Text& text : texts) {
            if (text.nextLine == 0) {
                text.written.box.y += shift;
                if (text.heading)
                    text.heading->box.y += shift;
            } else {
                text.written.box.y = start;
            }
            draw(std::move(text), true);
        }
    }
}
