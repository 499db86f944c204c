#include "output/StackedRows.h"

#include "output/MyDynaPDFMBS.h"

#include <QList>
#include <QRectF>

#include <algorithm>

namespace {

// Texts starting within this of a row's top belong to that row, not above it.
constexpr double Tolerance = 0.5;
// Lines are measured in floating point; a line that ends within this of a row's top leaves it be.
constexpr double FitTolerance = 0.01;
// At most this between two lines of one text.
constexpr double Leading = 1;
// Between a row that had to move and the text above it.
constexpr double Gap = 2;

} // namespace

StackedRows::StackedRows(MyDynaPDFMBS& document, double left, double right)
    : m_document(document)
    , m_left(left)
    , m_right(right)
{
}

double StackedRows::top(double y)
{
    const double placed = y + m_moved;
    QList<QRectF> band;
    for (const QRectF& ink : m_document.DrawnOnPage()) {
        // A text's box often runs to the page's edge whatever it holds: where it starts tells its column.
        if (ink.left() > m_left - Tolerance && ink.left() < m_right - Tolerance)
            band.append(ink);
    }
    std::sort(band.begin(), band.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // What starts above the row, and the further lines of a text that runs into it.
    double lowest = placed;
    for (const QRectF& ink : std::as_const(band)) {
        const bool above = ink.top() < placed - Tolerance;
        const bool continues = lowest > placed + FitTolerance && ink.top() <= lowest + Leading;
        if (above || continues)
            lowest = std::max(lowest, ink.bottom());
    }
    if (lowest <= placed + FitTolerance)
        return placed;
    m_moved = lowest + Gap - y;
    return lowest + Gap;
}
