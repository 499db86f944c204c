/*
 * Lays out a table of wrapped cell texts and draws it page by page. The setters check their
 * arguments and record them; widths and line breaks are worked out afresh in each DrawTable or
 * GetNextHeight call, with the open page's paint device. Both calls take the widths from
 * columnWidths and lay out row after row with placeRow, so a measured height matches what is
 * drawn. m_nextRow and m_nextLines hold the place between calls; DrawTable moves them on,
 * GetNextHeight only reads them.
 */
#include "platform/pdf/DynaPDFTableMBS.h"

#include "platform/pdf/DynaPDFMBS.h"
#include "platform/pdf/PdfFonts.h"
#include "platform/pdf/TextBox.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace pdf {

namespace {

const QString DefaultFontName = QStringLiteral("Helvetica");
constexpr double DefaultFontSize = 10;
// In points. Heights are sums of doubles, so a row that exactly fills the room may come out a hair
// too tall; without this slack it would be pushed to the next page or split.
constexpr double FitTolerance = 0.01;


// The numbers differ from WriteFTextEx, where 1 is centred and 2 is right. SetCellText refuses a
// value that gives nothing here, which is why placeRow can dereference the result unchecked.
std::optional<Qt::Alignment> cellAlignment(int align)
{
    switch (align) {
    case 0:
        return Qt::AlignLeft;
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return std::nullopt;
    }
}

} // namespace

// The height of the lines of a cell not drawn yet.
double DynaPDFTableMBS::textLeft(const PlacedCell& cell)
{
    return cell.text ? cell.text->linesHeight(cell.firstLine, cell.text->lineCount()) : 0;
}

// Aligns only the lines still to be drawn, so the rest of a split row is placed by its own height.
// For a row at 100, 40 high, with padding 2 above and below and 12 of text, the room is 24: the
// text starts at 102 (top), 126 (bottom) or 114 (centred). The room never goes below 0, so text
// that is too tall starts at the content's top.
double DynaPDFTableMBS::textTop(const PlacedCell& cell, double rowTop, double rowHeight)
{
    const double contentTop = rowTop + cell.spacing.top() + cell.padding.top();
    const double contentBottom = rowTop + rowHeight - cell.spacing.bottom() - cell.padding.bottom();
    const double room = std::max(0.0, contentBottom - contentTop - textLeft(cell));
    return contentTop + (cell.vertical == 1 ? room : cell.vertical == 2 ? room / 2 : 0);
}

// The faces and sizes start with an entry for every row and column, so settingFor finds a value
// for each cell before any setter is called. Paddings and spacings start empty and rely on the
// fallback of zero margins. The column count is fixed here and must not be negative.
DynaPDFTableMBS::DynaPDFTableMBS(DynaPDFMBS& document, int columns, double width, double defaultRowHeight)
    : m_document(document)
    , m_width(width)
    , m_defaultRowHeight(defaultRowHeight)
    , m_setWidths(std::size_t(columns))
    , m_fittedColumns(std::size_t(columns), false)
    , m_faces{{-1, -1, {PdfFonts::familyFor(DefaultFontName), 0}}}
    , m_sizes{{-1, -1, DefaultFontSize}}
{
}

// −1 passes even while the table has no rows, so defaults can be set before the first AddRow.
bool DynaPDFTableMBS::covers(const char* operation, int row, int column)
{
    const bool rowValid = row == -1 || (row >= 0 && row < int(m_rows.size()));
    const bool columnValid = column == -1 || (column >= 0 && column < int(m_setWidths.size()));
    if (!rowValid || !columnValid)
        m_document.raiseError(ErrorCode::InvalidArgument, QStringLiteral("%1: the table has no row %2 or no column %3.")
                                                              .arg(QString::fromLatin1(operation))
                                                              .arg(row)
                                                              .arg(column));
    return rowValid && columnValid;
}

// Searches from the newest setting back, so order decides and not how narrowly a setting is aimed.
// With size 10 for all, then 12 for column 2, then 9 for row 0, cell 0, 2 gets 9 and cell 1, 2
// gets 12.
template <typename Value>
Value DynaPDFTableMBS::settingFor(const std::vector<Setting<Value>>& settings, int row, int column, Value fallback)
{
    for (auto setting = settings.rbegin(); setting != settings.rend(); ++setting) {
        if ((setting->row == -1 || setting->row == row) && (setting->column == -1 || setting->column == column))
            return setting->value;
    }
    return fallback;
}

// Lays each text out at the page's width instead of the column's, so that the column does not
// force line breaks into the measurement.
double DynaPDFTableMBS::widestText(int column, QPaintDevice* device) const
{
    double widest = 0;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const Face face = settingFor(m_faces, row, column, Face{});
        const QMarginsF padding = settingFor(m_paddings, row, column, QMarginsF());
        const QMarginsF spacing = settingFor(m_spacings, row, column, QMarginsF());
        const TextBox text(m_rows[std::size_t(row)].cells[std::size_t(column)].text,
                           PdfFonts::font(face.family, face.style, settingFor(m_sizes, row, column, DefaultFontSize)),
                           m_document.GetPageWidth(), Qt::AlignLeft, device);
        widest = std::max(widest, text.naturalWidth() + padding.left() + padding.right() + spacing.left()
                                      + spacing.right());
    }
    // Whole points, so that measuring again at the column's width cannot fall a hair short.
    return std::ceil(widest);
}

// With a table width of 500 and four columns, two of them set to 100 and 50, the other two get
// (500 − 150) / 2 = 175 each. If fitting widens the 50 to 80, they get 160.
std::vector<double> DynaPDFTableMBS::columnWidths(QPaintDevice* device) const
{
    std::vector<std::optional<double>> set = m_setWidths;
    for (std::size_t column = 0; column < set.size(); ++column) {
        // Fitting can only widen a set width. A column without one keeps its equal share, even
        // when FitColWidth was called for it.
        if (m_fittedColumns[column] && set[column])
            set[column] = std::max(*set[column], widestText(int(column), device));
    }
    double taken = 0;
    int unset = 0;
    for (const std::optional<double>& width : set) {
        taken += width.value_or(0);
        unset += width ? 0 : 1;
    }
    // Set columns that together exceed the table's width keep their widths, and the others get 0
    // instead of a negative share.
    const double share = unset > 0 ? std::max(0.0, (m_width - taken) / unset) : 0;
    std::vector<double> widths;
    for (const std::optional<double>& width : set)
        widths.push_back(width.value_or(share));
    return widths;
}

bool DynaPDFTableMBS::SetColWidth(int Col, double Width, bool /*ExtTable*/)
{
    if (!covers("SetColWidth", -1, Col))
        return false;
    // Written as a negation so that NaN, which fails every comparison, is refused too; the size
    // and row height checks do the same.
    if (!(Width >= 0)) {
        m_document.raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetColWidth: %1 is not a width.").arg(Width));
        return false;
    }
    for (int column = 0; column < int(m_setWidths.size()); ++column) {
        if (Col == -1 || Col == column)
            m_setWidths[std::size_t(column)] = Width;
    }
    return true;
}

// Only a flag is kept, because cell texts may still be added or changed; columnWidths measures
// them at each draw.
bool DynaPDFTableMBS::FitColWidth(int Col)
{
    if (!covers("FitColWidth", -1, Col))
        return false;
    for (int column = 0; column < int(m_fittedColumns.size()); ++column) {
        if (Col == -1 || Col == column)
            m_fittedColumns[std::size_t(column)] = true;
    }
    return true;
}

bool DynaPDFTableMBS::SetFontSize(int Row, int Col, double Size)
{
    if (!covers("SetFontSize", Row, Col))
        return false;
    if (!(Size > 0)) {
        m_document.raiseError(ErrorCode::FontProblem, QStringLiteral("SetFontSize: the font size %1 is not valid.").arg(Size));
        return false;
    }
    m_sizes.push_back({Row, Col, Size});
    return true;
}

// The name is resolved now, so a missing font is reported at this call and not while drawing.
// Nothing is recorded when the answer to the warning stops the call.
bool DynaPDFTableMBS::SetFont(int Row, int Col, const QString& Name, int Style, bool /*Embed*/, int /*CP*/)
{
    if (!covers("SetFont", Row, Col))
        return false;
    const std::optional<QString> family = m_document.resolveFamily("SetFont", Name);
    if (!family)
        return false;
    m_faces.push_back({Row, Col, {*family, Style}});
    return true;
}

// Gives the row one empty cell, aligned left and top, for each column. The other methods index
// cells by column without a check and rely on this.
int DynaPDFTableMBS::AddRow(double Height)
{
    if (!(Height >= 0)) {
        m_document.raiseError(ErrorCode::InvalidArgument, QStringLiteral("AddRow: %1 is not a row height.").arg(Height));
        return -1;
    }
    m_rows.push_back({Height, std::vector<Cell>(m_setWidths.size())});
    return int(m_rows.size()) - 1;
}

bool DynaPDFTableMBS::SetCellText(int Row, int Col, int HAlign, int VAlign, const QString& Text)
{
    // A text belongs to one cell: here −1 addresses no row or column.
    if (Row < 0 || Row >= int(m_rows.size()) || Col < 0 || Col >= int(m_setWidths.size())) {
        m_document.raiseError(ErrorCode::InvalidArgument,
                              QStringLiteral("SetCellText: the table has no cell %1, %2.").arg(Row).arg(Col));
        return false;
    }
    if (!cellAlignment(HAlign) || VAlign < 0 || VAlign > 2) {
        m_document.raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetCellText: the alignment %1, %2 is not valid.")
                                                              .arg(HAlign)
                                                              .arg(VAlign));
        return false;
    }
    // Replaces text and both alignments together; font, size, padding and spacing are kept apart
    // and stay.
    m_rows[std::size_t(Row)].cells[std::size_t(Col)] = {Text, HAlign, VAlign};
    return true;
}

bool DynaPDFTableMBS::SetCellPadding(int Row, int Col, double Left, double Top, double Right, double Bottom)
{
    if (!covers("SetCellPadding", Row, Col))
        return false;
    m_paddings.push_back({Row, Col, QMarginsF(Left, Top, Right, Bottom)});
    return true;
}

bool DynaPDFTableMBS::SetCellSpacing(int Row, int Col, double Left, double Top, double Right, double Bottom)
{
    if (!covers("SetCellSpacing", Row, Col))
        return false;
    m_spacings.push_back({Row, Col, QMarginsF(Left, Top, Right, Bottom)});
    return true;
}

// Appends one entry per column, in column order, to `placed`. drawPart builds its line indexes in
// that order and they come back here through m_nextLines, so no column may be skipped.
double DynaPDFTableMBS::placeRow(int row, const std::vector<double>& widths, double PosX, QPaintDevice* device,
                                 std::vector<PlacedCell>& placed) const
{
    const Row& cells = m_rows[std::size_t(row)];
    const double minimum = cells.minimumHeight > 0 ? cells.minimumHeight : m_defaultRowHeight;
    const double pageWidth = m_document.GetPageWidth();
    // A row split over pages goes on from each cell's first line not drawn yet.
    const bool goesOn = row == m_nextRow && !m_nextLines.empty();
    double height = 0;
    double x = PosX;
    for (int column = 0; column < int(widths.size()); ++column) {
        const Cell& cell = cells.cells[std::size_t(column)];
        const Face face = settingFor(m_faces, row, column, Face{});
        const QMarginsF padding = settingFor(m_paddings, row, column, QMarginsF());
        const QMarginsF spacing = settingFor(m_spacings, row, column, QMarginsF());
        const double contentX = x + spacing.left() + padding.left();
        // Cut at the page's right edge: content starting at 580 on a page 612 wide gets at most
        // 32, however wide its column is.
        const double contentWidth = std::min(widths[std::size_t(column)] - spacing.left() - spacing.right()
                                                 - padding.left() - padding.right(),
                                             pageWidth - contentX);
        PlacedCell laid{nullptr, contentX, padding, spacing, cell.vertical,
                        goesOn ? m_nextLines[std::size_t(column)] : 0};
        // Without room the cell has no text box. It counts as having no lines, but its padding and
        // spacing still add to the row's height.
        if (contentWidth > 0)
            laid.text = std::make_unique<TextBox>(
                cell.text, PdfFonts::font(face.family, face.style, settingFor(m_sizes, row, column, DefaultFontSize)),
                contentWidth, *cellAlignment(cell.horizontal), device);
        // The minimum covers text and padding, while spacing comes on top. With a minimum of 20,
        // text of 12, padding 3 and spacing 2 on each side, the row is max(20, 18) + 4 = 24 high.
        // This holds for the remainder of a split row too.
        height = std::max(height, spacing.top() + std::max(minimum, padding.top() + textLeft(laid) + padding.bottom())
                                      + spacing.bottom());
        placed.push_back(std::move(laid));
        x += widths[std::size_t(column)];
    }
    return height;
}

// Returns true even when rows are left over; HaveMore tells the caller whether another page is
// needed.
bool DynaPDFTableMBS::DrawTable(double PosX, double PosY, double MaxHeight)
{
    QPainter* painter = m_document.drawingPainter("DrawTable");
    if (!painter)
        return false;
    const std::vector<double> widths = columnWidths(painter->device());
    // A PosY of 700 and a MaxHeight of 200 on a page 792 high give 792, not 900.
    const double limit = std::min(PosY + MaxHeight, m_document.GetPageHeight());
    painter->setPen(Qt::black);

    double top = PosY;
    for (bool first = true; HaveMore(); first = false) {
        std::vector<PlacedCell> placed;
        const double height = placeRow(m_nextRow, widths, PosX, painter->device(), placed);
        if (top + height > limit + FitTolerance) {
            // A row that does not fit below others goes on the next page whole; the first row of
            // the page, taller than the room, is split.
            if (first)
                drawPart(*painter, placed, top, limit);
            break;
        }

        for (const PlacedCell& cell : placed) {
            if (cell.text)
                drawCellLines(*painter, cell, QPointF(cell.contentX, textTop(cell, top, height)), cell.firstLine,
                              cell.text->lineCount());
        }
        top += height;
        ++m_nextRow;
        // placeRow takes a non-empty list as the mark of a split row. Left in place, it would make
        // the next row start in the middle of its texts.
        m_nextLines.clear();
    }
    return true;
}

// Knows no PosY, so it cannot stop at the page's bottom as DrawTable does; MaxHeight must already
// end there for the two to agree.
double DynaPDFTableMBS::GetNextHeight(double PosX, double MaxHeight, int* NextRow, std::vector<RowEnd>* RowEnds)
{
    QPainter* painter = m_document.drawingPainter("GetNextHeight");
    if (!painter)
        return -1;
    if (RowEnds)
        RowEnds->clear();
    const std::vector<double> widths = columnWidths(painter->device());
    double height = 0;
    int row = m_nextRow;
    for (; row < int(m_rows.size()); ++row) {
        std::vector<PlacedCell> placed;
        const double rowHeight = placeRow(row, widths, PosX, painter->device(), placed);
        // For a MaxHeight of 100 and remaining rows of 40, 40 and 30, the result is 80 and NextRow
        // is the third of them. A first row of 130 gives 100, with NextRow still that row.
        if (height + rowHeight > MaxHeight + FitTolerance) {
            // The first row, split, takes all the room.
            if (row == m_nextRow)
                height = MaxHeight;
            break;
        }
        if (RowEnds) {
            // Starts at the row's top, which stays the answer when no cell has lines left.
            double textBottom = height;
            for (const PlacedCell& cell : placed) {
                if (cell.text && cell.firstLine < cell.text->lineCount())
                    textBottom = std::max(textBottom, textTop(cell, height, rowHeight) + textLeft(cell));
            }
            RowEnds->push_back({height + rowHeight, textBottom});
        }
        height += rowHeight;
    }
    if (NextRow)
        *NextRow = row;
    return height;
}

// The lines of each cell that end above `limit`, from the top of the row; the rest stays for the
// next call. When not one line fits, each cell's next line is drawn all the same, so that drawing
// page after page ends.
void DynaPDFTableMBS::drawPart(QPainter& painter, const std::vector<PlacedCell>& placed, double top, double limit)
{
    // For each cell, the index after the last line to draw now, which is also the first line for
    // the next call.
    std::vector<int> ends;
    bool anyFits = false;
    for (const PlacedCell& cell : placed) {
        int end = cell.firstLine;
        if (cell.text) {
            const double contentTop = top + cell.spacing.top() + cell.padding.top();
            const double bottom = limit - cell.padding.bottom() - cell.spacing.bottom();
            while (end < cell.text->lineCount()
                   && contentTop + cell.text->linesHeight(cell.firstLine, end + 1) <= bottom + FitTolerance)
                ++end;
        }
        anyFits = anyFits || end > cell.firstLine;
        ends.push_back(end);
    }
    bool rowDone = true;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedCell& cell = placed[i];
        const int lines = cell.text ? cell.text->lineCount() : 0;
        // Applies only when no cell of the row fits a line. If one cell makes progress, the others
        // can wait without the paging getting stuck.
        if (!anyFits && ends[i] < lines)
            ++ends[i];
        if (cell.text)
            drawCellLines(painter, cell, QPointF(cell.contentX, top + cell.spacing.top() + cell.padding.top()),
                          cell.firstLine, ends[i]);
        rowDone = rowDone && ends[i] == lines;
    }
    // A row can be too tall only through its minimum height; then all its lines fit here and it
    // counts as done, with no empty remainder on the next page.
    if (rowDone) {
        ++m_nextRow;
        m_nextLines.clear();
    } else {
        // These indexes count lines as wrapped in this layout. Changing the row's texts, fonts or
        // widths, or PosX, before it is finished can make them point at other words.
        m_nextLines = std::move(ends);
    }
}

// The cell must have a text box; both callers check that first. `to` is exclusive. Reporting each
// line to the document is what makes table text appear in DrawnOnPage.
void DynaPDFTableMBS::drawCellLines(QPainter& painter, const PlacedCell& cell, QPointF topLeft, int from, int to)
{
    QList<QRectF> drawn;
    cell.text->drawLines(painter, topLeft, from, to, &drawn);
    for (const QRectF& line : std::as_const(drawn))
        m_document.noteDrawn(line);
}

} // namespace pdf
