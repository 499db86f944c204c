#pragma once

#include <QString>

#include <vector>

class MyDynaPDFMBS;
class PrintList;
struct PrintSettings;

// The drug table of the prescription printouts: a print list's rows copied into a table of the
// PDF layer and drawn page after page while rows remain. The four table styles differ only in
// their constants, kept here as data.
namespace DrugTable {

struct FixedWidth {
    int column;
    double width;
    bool extendTable;
};

struct Edges {
    double left;
    double top;
    double right;
    double bottom;
};

struct Style {
    double defaultRowHeight;
    std::vector<FixedWidth> fixedWidths;
    QString font;
    double fontSize;
    // The widths computed from the list's column-width text become the table's column widths.
    bool appliesComputedWidths;
    int verticalAlignment; // 0 top, 2 centred
    Edges padding;
    Edges spacing;
    double x;
    double y;
    double pageMargin; // the height limit is the page height less this, above and below
    int numberColumn;  // the line numbers ("10.-"), never broken: the column widens to its widest
};

// The table styles of the half-page layouts, the pad layout and the half-page layout with age.
const Style& DrawListbox();
const Style& DrawListbox1();
const Style& DrawListbox2();
// The style of the coordinate layouts, placed and sized by the print settings.
Style DrawListbox3(const PrintSettings& settings);

// The width in points of each of `columns` list columns from a column-width text such as
// "4%, 3%, 43%, 40%": "n%" of the table's width, "*" and "n*" shares of what the columns to
// their left leave, a plain number in list pixels times `scale`. Each width is truncated to a
// whole point; a column without an entry, or whose entry has no leading number, is 0 wide.
std::vector<int> columnWidths(const QString& widths, int columns, int tableWidth, double scale);

// Hands the list's rows to the page's free texts as a table (see TextFlow::addTable), drawn when
// the page is finished: it starts at the style's place, or after the end of a text above it in its
// column that goes on past the page, on the page where that text ends; each page of it ends above
// what stands below its top, and it goes on on the printout's continuation pages, never higher
// than its place, while rows remain.
void addFollowing(MyDynaPDFMBS& document, const PrintList& list, const Style& style);

// As addFollowing, for a table that reads on from the free texts above it in its column (the vital
// signs): on page 1 it starts at `firstPageTop`, or a gap under their ends when they reach down to
// it, and on the next page when no row fits there; on further pages never above the style's place.
void addReadingOn(MyDynaPDFMBS& document, const PrintList& list, const Style& style, double firstPageTop);

} // namespace DrugTable
