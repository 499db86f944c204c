/*
 * Copies a print list's rows into a table of the PDF layer and hands that table to the document's
 * flow, which draws it later. A style supplies the fonts, spacing, fixed column widths and place.
 * The list's own width text is turned into points by columnWidths, and the result also decides
 * which columns receive text. Both public add functions build the table first, then register it
 * with one callback that draws it and one that measures it.
 */
#include "prescriptions/DrugTable.h"

#include "output/FlowedTable.h"
#include "output/MyDynaPDFMBS.h"
#include "platform/pdf/DynaPDFTableMBS.h"
#include "prescriptions/PrintList.h"
#include "settings/PrintSettings.h"

#include <QRegularExpression>

#include <cmath>

namespace DrugTable {

namespace {

constexpr double TableMargin = 42; // on either side of the table
constexpr int NormalWeight = 400 << 20;
constexpr int LeftAligned = 0;

// The number an entry begins with, decimals allowed: "43%" gives 43, "2*" gives 2; 0 without one.
double leadingNumber(const QString& entry)
{
    // Anchored at the start, so digits after another character do not count: "*2" gives 0. Static,
    // so the pattern is built once.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch match = number.match(entry);
    return match.hasMatch() ? match.captured().toDouble() : 0;
}

} // namespace

// Static, so the returned reference stays valid for the whole run; the letter layouts keep such
// references in their own static geometry. The computed widths are not applied in this style: the
// fixed widths size columns 0 to 2.
const Style& DrawListbox()
{
    static const Style style{8, {{0, 1, false}, {1, 15, false}, {2, 210, false}}, QStringLiteral("Times"), 9, false, 2,
                             {0, 0, 3, 3}, {0, 0, 0, 3}, 42, 150, 72, 1};
    return style;
}

const Style& DrawListbox1()
{
    static const Style style{8, {{0, 83, false}, {1, 18, false}, {2, 180, false}}, QStringLiteral("Arial"), 9, false, 2,
                             {0, 0, 3, 3}, {0, 0, 0, 3}, 42, 80, 72, 1};
    return style;
}

const Style& DrawListbox2()
{
    static const Style style{14, {{0, 5, false}, {1, 15, false}, {2, 210, false}}, QStringLiteral("Arial"), 10, false, 2,
                             {0, 0, 1, 1}, {0, 0, 0, 1}, 42, 170, 72, 1};
    return style;
}

// Returned by value, unlike the other styles, because font size and place are read from the
// settings at each call.
Style DrawListbox3(const PrintSettings& settings)
{
    return {8,
            {{0, 89, true}, {1, 700, true}},
            QStringLiteral("Arial"),
            settings.Var_receta_med_font,
            true,
            0,
            {0, 0, 1, 1},
            {0, 0, 0, 10},
            double(settings.Var_receta_med_left),
            double(settings.Var_receta_med_top),
            32,
            0};
}

std::vector<int> columnWidths(const QString& widths, int columns, int tableWidth, double scale)
{
    // Starting from 0 leaves a column without an entry in the text 0 wide.
    std::vector<int> computed(std::size_t(std::max(columns, 0)), 0);
    QStringList entries = widths.split(QLatin1Char(','));
    for (QString& entry : entries)
        entry = entry.trimmed();
    // Entries beyond the list's columns have no column to size.
    if (entries.size() > columns)
        entries.resize(columns);

    // The shares must be totalled before any width is worked out, since every star entry divides
    // by the full total. A bare "*" has no leading number and counts as 1, so "*, 3*" totals 4.
    int starTotal = 0;
    for (const QString& entry : std::as_const(entries)) {
        if (entry == QLatin1String("*"))
            starTotal += 1;
        else if (entry.contains(QLatin1Char('*')))
            starTotal = int(starTotal + leadingNumber(entry));
    }

    // What the columns so far have left over; a star entry takes its share of this, so the entries
    // must be handled from left to right. With a table 100 wide, "25%, *" gives 25 and then 75.
    double remaining = tableWidth;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        const double lead = leadingNumber(entry);
        double width = 0;
        // Percentages refer to the whole table, not to what remains: 43% of 528 is 227.04,
        // truncated to 227.
        if (entry.contains(QLatin1Char('%')))
            width = lead * tableWidth / 100;
        else if (entry.contains(QLatin1Char('*')))
            // Star entries that add up to nothing share out nothing.
            width = starTotal == 0 ? 0 : (entry == QLatin1String("*") ? remaining : lead * remaining) / starTotal;
        else
            width = lead * scale;
        computed[std::size_t(i)] = int(std::trunc(width));
        // The truncated width is subtracted, so the fractions cut off stay available to star
        // entries further right.
        remaining -= computed[std::size_t(i)];
    }
    return computed;
}

namespace {

// The list's rows in a table of the PDF layer, set in the style; none when the layer could not
// make it (it has reported why).
std::unique_ptr<pdf::DynaPDFTableMBS> filledTable(MyDynaPDFMBS& document, const PrintList& list, const Style& style)
{
    const int tableWidth = int(document.GetPageWidth() - TableMargin - TableMargin);
    // Points per list pixel. A list without a print width gives 0, which makes its plain-number
    // columns 0 wide and so leaves them without text.
    const double scale = list.printWidth() > 0 ? double(tableWidth) / list.printWidth() : 0;
    const int columns = list.columnCount();
    std::unique_ptr<pdf::DynaPDFTableMBS> table =
        document.CreateTable(list.rowCount(), columns, tableWidth, style.defaultRowHeight);
    if (!table)
        return nullptr;
    for (const FixedWidth& fixed : style.fixedWidths)
        table->SetColWidth(fixed.column, fixed.width, fixed.extendTable);
    table->SetFontSize(-1, -1, style.fontSize);
    table->SetFont(-1, -1, style.font, NormalWeight, true, MyDynaPDFMBS::CodePage);

    const std::vector<int> widths = columnWidths(list.columnWidths(), columns, tableWidth, scale);
    // Comes after the fixed widths and replaces them column by column. Only the style of the
    // coordinate layouts asks for it; the other styles use the computed widths just to choose the
    // columns to fill below.
    if (style.appliesComputedWidths) {
        for (int column = 0; column < columns; ++column)
            table->SetColWidth(column, widths[std::size_t(column)], false);
    }
    for (int row = 0; row < list.rowCount(); ++row) {
        const int added = table->AddRow(0);
        for (int column = 0; column < columns; ++column) {
            // A column computed as 0 wide stays blank, even in a style that does not apply the
            // computed widths. An entry of "0" in the width text thus hides a column.
            if (widths[std::size_t(column)] != 0)
                table->SetCellText(added, column, LeftAligned, style.verticalAlignment, list.cellText(row, column));
        }
    }
    // Done after the rows are filled, because the column is fitted to the texts it holds.
    table->FitColWidth(style.numberColumn);
    table->SetCellPadding(-1, -1, style.padding.left, style.padding.top, style.padding.right, style.padding.bottom);
    table->SetCellSpacing(-1, -1, style.spacing.left, style.spacing.top, style.spacing.right, style.spacing.bottom);

    return table;
}

// The room a page gives the table: its height less the style's margin above and below.
double pageRoom(MyDynaPDFMBS& document, const Style& style)
{
    // With a margin of 72, a page 792 high leaves 648.
    return document.GetPageHeight() - style.pageMargin - style.pageMargin;
}

// Only the top varies between callers; the height is the full page room, whatever the top is.
TimesText::Box tableBox(MyDynaPDFMBS& document, const Style& style, double top)
{
    return {style.x, top, document.GetPageWidth() - TableMargin - TableMargin, pageRoom(document, style)};
}

} // namespace

void addFollowing(MyDynaPDFMBS& document, const PrintList& list, const Style& style)
{
    // Shared, because the drawing and measuring callbacks both hold the table and run after this
    // function has returned.
    std::shared_ptr<pdf::DynaPDFTableMBS> table = filledTable(document, list, style);
    if (!table)
        return;
    const double room = pageRoom(document, style);
    document.Flow.addTable(tableBox(document, style, style.y), style.defaultRowHeight,
                           FlowedTable::drawing(table, style.x, style.y, room),
                           FlowedTable::measuring(table, style.x, style.y, room));
}

// Two tops are in play: `firstPageTop` goes into the box for page 1, while the callbacks get the
// style's own y for further pages. The letter layout relies on this: its diagnosis pushes down
// page 1 alone, the name's extra lines every page.
void addReadingOn(MyDynaPDFMBS& document, const PrintList& list, const Style& style, double firstPageTop)
{
    std::shared_ptr<pdf::DynaPDFTableMBS> table = filledTable(document, list, style);
    if (!table)
        return;
    const double room = pageRoom(document, style);
    document.Flow.addTableReadingOn(tableBox(document, style, firstPageTop), style.defaultRowHeight, TextFlow::Gap,
                                    FlowedTable::drawing(table, style.x, style.y, room),
                                    FlowedTable::measuring(table, style.x, style.y, room));
}

} // namespace DrugTable
