#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace pdf {

class DynaPDFMBS;
class TextBox;

// A table drawn on the pages of its document, which it must not outlive: rows of wrapped cell
// texts in fixed columns, without a heading row. DrawTable draws the rows that fit, from where the
// last call stopped; while HaveMore, the caller starts a new page and draws again.
//
// Row or column −1 addresses every row or every column. A font, size, padding or spacing set that
// way reaches rows added later too; the last setting that covers a cell holds. Until set, cells use
// "Helvetica" at 10 points, weight 400, with no padding and no spacing.
//
// Sizes. The table's width is fixed at its creation (ExtTable changes nothing). A column without
// SetColWidth gets an equal share of what the set columns leave of that width, none when they take
// it all. A row is as high as its tallest cell: the text wrapped inside the padding, with the
// padding, at least the row's minimum (AddRow's height, or the default row height for 0), plus the
// spacing above and below. Cell alignment: 0 left or top, 1 right or bottom, 2 centred.
class DynaPDFTableMBS {
public:
    DynaPDFTableMBS(const DynaPDFTableMBS&) = delete;
    DynaPDFTableMBS& operator=(const DynaPDFTableMBS&) = delete;

    bool SetColWidth(int Col, double Width, bool ExtTable);
    // Column Col (−1: every column), where its set width is narrower, takes the width of its widest
    // cell text on one line, with the cells' padding and spacing, from the columns that share what
    // the set ones leave: a column of short labels ("10.-") whose texts must never break.
    bool FitColWidth(int Col);
    bool SetFontSize(int Row, int Col, double Size);
    bool SetFont(int Row, int Col, const QString& Name, int Style, bool Embed, int CP);
    // The new row's index, or −1.
    int AddRow(double Height);
    bool SetCellText(int Row, int Col, int HAlign, int VAlign, const QString& Text);
    bool SetCellPadding(int Row, int Col, double Left, double Top, double Right, double Bottom);
    bool SetCellSpacing(int Row, int Col, double Left, double Top, double Right, double Bottom);
    // Draws on the document's open page, from (PosX, PosY), the rows that end within MaxHeight and
    // above the page's bottom edge. A row that does not fit below the rows drawn before it waits
    // for the next call whole. The first row of a call that does not fit is split: each cell's
    // lines that fit are drawn from the row's top and the rest wait for the next call; when not one
    // line fits, one line of each cell is drawn all the same, so that drawing page after page ends.
    bool DrawTable(double PosX, double PosY, double MaxHeight);
    bool HaveMore() const { return m_nextRow < int(m_rows.size()); }
    int GetNumRows() const { return int(m_rows.size()); }
    // What the next DrawTable call from PosX would draw within MaxHeight, drawing nothing: the
    // height it takes (all of MaxHeight when its first row is split), and in NextRow the first row
    // it would leave whole or in part for a later call (the row count when it draws every row
    // left); RowEnds, when given, receives where each row it draws whole ends. −1 where no page is
    // open.
    struct RowEnd { // below the top the call draws from
        double bottom;     // of the row
        double textBottom; // of its lowest line of text; its top when it has none
    };
    double GetNextHeight(double PosX, double MaxHeight, int* NextRow, std::vector<RowEnd>* RowEnds = nullptr);

private:
    friend class DynaPDFMBS;
    DynaPDFTableMBS(DynaPDFMBS& document, int columns, double width, double defaultRowHeight);

    template <typename Value>
    struct Setting {
        int row; // −1: every row
        int column; // −1: every column
        Value value;
    };
    struct Face {
        QString family;
        int style;
    };
    struct Cell {
        QString text;
        int horizontal = 0;
        int vertical = 0;
    };
    struct Row {
        double minimumHeight; // 0: the default row height
        std::vector<Cell> cells;
    };
    struct PlacedCell {
        std::unique_ptr<TextBox> text; // none in a column too narrow for any text
        double contentX;
        QMarginsF padding;
        QMarginsF spacing;
        int vertical;
        int firstLine; // the first line not drawn yet
    };

    // Reported when a row or column index is neither −1 nor in the table.
    bool covers(const char* operation, int row, int column);
    template <typename Value>
    static Value settingFor(const std::vector<Setting<Value>>& settings, int row, int column, Value fallback);
    std::vector<double> columnWidths(QPaintDevice* device) const;
    // The width the column's widest text takes on one line, with its cell's padding and spacing.
    double widestText(int column, QPaintDevice* device) const;
    static double textLeft(const PlacedCell& cell);
    // Where the cell's lines not drawn yet begin, in a row of that top and height, aligned as set.
    static double textTop(const PlacedCell& cell, double rowTop, double rowHeight);
    // Lays out the cells of `row` from PosX (what is left of them when it is split over pages) and
    // gives the row's height.
    double placeRow(int row, const std::vector<double>& widths, double PosX, QPaintDevice* device,
                    std::vector<PlacedCell>& placed) const;
    void drawPart(QPainter& painter, const std::vector<PlacedCell>& placed, double top, double limit);
    // Draws lines `from` to `to` of the cell's text and tells the document where they stand.
    void drawCellLines(QPainter& painter, const PlacedCell& cell, QPointF topLeft, int from, int to);

    DynaPDFMBS& m_document;
    double m_width;
    double m_defaultRowHeight;
    std::vector<std::optional<double>> m_setWidths; // per column
    std::vector<bool> m_fittedColumns;              // per column: FitColWidth
    std::vector<Setting<Face>> m_faces;
    std::vector<Setting<double>> m_sizes;
    std::vector<Setting<QMarginsF>> m_paddings;
    std::vector<Setting<QMarginsF>> m_spacings;
    std::vector<Row> m_rows;
    int m_nextRow = 0; // the first row not drawn yet
    std::vector<int> m_nextLines; // of a row split over pages: each cell's first line not drawn yet
};

} // namespace pdf
