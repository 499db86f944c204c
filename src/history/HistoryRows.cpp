#include "history/HistoryRows.h"

#include "history/HistoryPageWriter.h"
#include "output/MyDynaPDFMBS.h"

#include <QList>
#include <QRectF>

#include <algorithm>

namespace {

constexpr int Windows1252 = 2;
// Lines are measured in floating point; a line that ends within this of a row's top leaves it be.
constexpr double FitTolerance = 0.01;
// Between a row that had to move and the line above it.
constexpr double Gap = 2;
// The second page's patient heading, and where its body begins below it.
constexpr double PatientCaptionTop = 20;
constexpr double PatientNameTop = 30;
constexpr double SecondPageTop = 50;

} // namespace

void HistoryRows::add(double y, const Item& item, bool keptWithNext)
{
    if (m_rows.empty() || m_rows.back().y != y || keptWithNext || m_rows.back().keptWithNext)
        m_rows.push_back({y, keptWithNext, {}});
    m_rows.back().items.push_back(item);
}

void HistoryRows::text(double y, TimesText::Face face, double size, double left, double width, TimesText::Align align,
                       const QString& text)
{
    add(y, {face, size, left, width, align, text}, false);
}

void HistoryRows::body(double y, double left, double width, TimesText::Align align, const QString& text)
{
    add(y, {TimesText::Regular, 9, left, width, align, text}, false);
}

void HistoryRows::heading(double y, double left, double width, const QString& text)
{
    add(y, {TimesText::Bold, 10, left, width, TimesText::Left, text}, true);
}

bool HistoryRows::write(MyDynaPDFMBS& document, double bottom)
{
    return writeFrom(document, 0, bottom, false);
}

void HistoryRows::writeThrough(MyDynaPDFMBS& document, double bottom)
{
    if (!write(document, bottom))
        writeOnFrom(document, document.Flow.continuePage(document));
}

void HistoryRows::writeOnFrom(MyDynaPDFMBS& document, TextFlow::Area area)
{
    while (!writeOn(document, area))
        area = document.Flow.continuePage(document);
}

bool HistoryRows::writeOn(MyDynaPDFMBS& document, const TextFlow::Area& area)
{
    if (finished())
        return true;
    // Below what the page already holds there: a continuation heading that wrapped.
    double top = area.top;
    for (const QRectF& ink : document.DrawnOnPage()) {
        if (ink.bottom() + Gap > top)
            top = ink.bottom() + Gap;
    }
    return writeFrom(document, top - m_rows[m_next].y, area.bottom, true);
}

bool HistoryRows::hasRoom(std::size_t index, double top, double bottom) const
{
    // Room for two lines of its tallest text, as a free text wants before it begins on a page.
    const auto needs = [](const Row& row) {
        double size = 0;
        for (const Item& item : row.items)
            size = std::max(size, item.size);
        return 2 * size;
    };
    const Row& row = m_rows[index];
    if (top + needs(row) > bottom)
        return false;
    if (!row.keptWithNext || index + 1 == m_rows.size())
        return true;
    const Row& next = m_rows[index + 1];
    return next.y + (top - row.y) + needs(next) <= bottom;
}

bool HistoryRows::writeFrom(MyDynaPDFMBS& document, double shift, double bottom, bool anywhere)
{
    // The lowest line that does not stand where the layout put its row: the further lines of a
    // text, and every line of a text that goes on from an earlier page.
    double reached = 0;
    m_lowest = 0;
    for (; m_next < m_rows.size(); ++m_next) {
        Row& row = m_rows[m_next];
        double top = row.y + shift;
        if (reached > top + FitTolerance) {
            shift += reached + Gap - top;
            top = reached + Gap;
        }
        if (!anywhere && !hasRoom(m_next, top, bottom))
            return false;
        anywhere = false;
        bool whole = true;
        for (Item& item : row.items) {
            if (item.done())
                continue;
            document.SetFont(QStringLiteral("Times"), item.face, item.size, true, Windows1252);
            const qsizetype before = document.DrawnOnPage().size();
            int lineCount = 0;
            const int next = document.WriteFTextLines(item.left, top, item.width, item.align, item.text,
                                                      item.nextLine, bottom, &lineCount);
            if (next < 0) { // reported by the document; the text cannot be written at all
                item.nextLine = item.lineCount = 0;
                continue;
            }
            const bool movesRows = item.nextLine > 0 || next - item.nextLine > 1;
            const QList<QRectF> drawn = document.DrawnOnPage();
            for (qsizetype line = before; line < drawn.size(); ++line) {
                m_lowest = std::max(m_lowest, drawn[line].bottom());
                if (movesRows)
                    reached = std::max(reached, drawn[line].bottom());
            }
            item.nextLine = next;
            item.lineCount = lineCount;
            whole = whole && item.done();
        }
        if (!whole)
            return false;
    }
    return true;
}

void HistoryRows::continueBeforeSecondPage(HistoryPageWriter& page)
{
    if (finished())
        return;
    MyDynaPDFMBS& document = page.document();
    page.patientName(PatientCaptionTop, PatientNameTop);
    writeOnFrom(document, {SecondPageTop, TextFlow::BlankPage.bottom});
    document.EndPage();
    document.Append();
}

void HistoryRows::printTwoPages(const QString& outputName, const HistoryPrintSources& sources,
                                const FirstPage& firstPage, const std::function<void(HistoryPageWriter& page)>& secondPage)
{
    HistoryRows firstPageRows;
    TwoPageHistory{outputName, false,
                   [&](HistoryPageWriter& page, const QString& recordDate) { firstPage(page, firstPageRows, recordDate); },
                   [&](HistoryPageWriter& page) {
                       firstPageRows.continueBeforeSecondPage(page);
                       secondPage(page);
                   }}
        .print(sources);
}
