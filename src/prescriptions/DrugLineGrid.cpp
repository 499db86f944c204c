/*
 * Holds the drug lines in a model, draws a heading with its own tick box, and wires both to the
 * table view. Lines enter through setLines, which replaces the whole model and then shares out the
 * column widths. A keystroke in an open cell goes from the delegate through commitData to the
 * model's setData, which stores the text before textEdited is passed on as cellEdited, so a
 * receiver already reads the new text through cellText. Ticks take another path and are not
 * reported as cellEdited: a click on the heading box sets each row, while a row's own tick leaves
 * the heading box as it is.
 */
#include "prescriptions/DrugLineGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {

constexpr int ColumnCount = 4;
// Shares of the viewport width in logical column order; they add up to 100, so the columns fill
// the view exactly.
constexpr double ColumnPercent[ColumnCount] = {5, 3, 42, 50};
constexpr int RowHeight = 25;

} // namespace

// The lines, their ticks and numbers. Text edits are stored here first and then reported.
class DrugLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Row {
        DrugLine line;
        int number = 0;
        bool ticked = false;
    };

    // The reset makes the view drop its open editors and selection, so indexes taken before it
    // must not be used afterwards. Numbers run from 1 in the order given, and every tick starts
    // cleared.
    void setLines(const QList<DrugLine>& lines)
    {
        beginResetModel();
        m_rows.clear();
        m_rows.reserve(lines.size());
        int number = 1;
        for (const DrugLine& line : lines)
            m_rows.append({line, number++, false});
        endResetModel();
    }
    const QList<Row>& rows() const { return m_rows; }
    // The row must exist, as nothing is checked here; DrugLineGrid::setTicked tests the range for
    // its callers.
    void setTicked(int row, bool ticked)
    {
        m_rows[row].ticked = ticked;
        const QModelIndex cell = index(row, DrugLineGrid::Tick);
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }

    // Cells have no children in a flat table, so a valid parent has neither rows nor columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = m_rows.at(index.row());
        switch (index.column()) {
        case DrugLineGrid::Tick:
            return role == Qt::CheckStateRole ? QVariant(row.ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
        case DrugLineGrid::Number:
            return role == Qt::DisplayRole ? QVariant(QString::number(row.number)) : QVariant();
        case DrugLineGrid::Nombre:
            return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(row.line.med) : QVariant();
        case DrugLineGrid::Prescripcion:
            return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(row.line.pres) : QVariant();
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        Row& row = m_rows[index.row()];
        if (index.column() == DrugLineGrid::Tick && role == Qt::CheckStateRole) {
            // Only Qt::Checked ticks the row; a partial state counts as unticked.
            setTicked(index.row(), value.toInt() == Qt::Checked);
            return true;
        }
        if (role != Qt::EditRole || (index.column() != DrugLineGrid::Nombre && index.column() != DrugLineGrid::Prescripcion))
            return false;
        QString& text = index.column() == DrugLineGrid::Nombre ? row.line.med : row.line.pres;
        // Closing an editor commits its text once more. Typing "A" and then "s" reports twice, and
        // the closing commit of "As" stops here without a third report.
        if (text == value.toString())
            return true;
        text = value.toString();
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        emit textEdited(index.row());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == DrugLineGrid::Tick)
            flags |= Qt::ItemIsUserCheckable;
        if (index.column() == DrugLineGrid::Nombre || index.column() == DrugLineGrid::Prescripcion)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        if (section == DrugLineGrid::Nombre)
            return QStringLiteral("Nombre");
        if (section == DrugLineGrid::Prescripcion)
            return QStringLiteral("Prescripción");
        // The tick and number columns have no heading text; the box over the ticks is painted by
        // TickAllHeader.
        return QString();
    }

signals:
    void textEdited(int row);

private:
    QList<Row> m_rows;
};

// The heading row: a tick-all box over the tick column, which cannot be dragged; the other
// headings can.
class TickAllHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TickAllHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsMovable(true);
        setHighlightSections(false);
        // The 3 percent column can be narrower than the style's minimum section size, which would
        // widen it and push the columns past the viewport.
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Interactive);
        connect(this, &QHeaderView::sectionMoved, this, [this] {
            // Dragging "Nombre" to the front leaves the tick column at visual place 1; it is moved
            // back to 0, and "Nombre" ends up second. The blocker keeps this corrective move from
            // emitting sectionMoved again.
            if (visualIndex(DrugLineGrid::Tick) != 0) {
                const QSignalBlocker quiet(this);
                moveSection(visualIndex(DrugLineGrid::Tick), 0);
            }
        });
    }

    bool ticked() const { return m_ticked; }
    // Changes and repaints the box without emitting tickToggled, so setting it from code leaves
    // the rows' ticks alone; only a mouse press reaches them.
    void setTicked(bool ticked)
    {
        m_ticked = ticked;
        viewport()->update();
    }

signals:
    void tickToggled(bool ticked);

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (logicalIndexAt(event->position().toPoint()) == DrugLineGrid::Tick) {
            setTicked(!m_ticked);
            emit tickToggled(m_ticked);
            return; // no drag starts on the tick column
        }
        QHeaderView::mousePressEvent(event);
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The base class may leave the painter's pen or font changed, so its state is restored
        // before the box is drawn over the section.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (logicalIndex != DrugLineGrid::Tick)
            return;
        QStyleOptionButton box;
        const QSize indicator(style()->pixelMetric(QStyle::PM_IndicatorWidth),
                              style()->pixelMetric(QStyle::PM_IndicatorHeight));
        box.rect = QRect(rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2), indicator);
        box.state = QStyle::State_Enabled | (m_ticked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    }

private:
    bool m_ticked = false;
};

namespace {

// Text cells hand every keystroke to the model while the editor stays open.
class LiveTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // QLineEdit::textEdited fires for typing but not for setText, so filling the editor
            // from the model commits nothing. Emitting commitData without closeEditor stores the
            // text and keeps the cell open; the cast is needed because createEditor is const and
            // the signal is not.
            connect(line, &QLineEdit::textEdited, this, [this, line] {
                emit const_cast<LiveTextDelegate*>(this)->commitData(line);
            });
        }
        return editor;
    }
};

} // namespace

DrugLineGrid::DrugLineGrid(const QString& objectName, QWidget* parent)
    : QTableView(parent)
    , m_model(new DrugLineModel(this))
    , m_header(new TickAllHeader(this))
{
    setObjectName(objectName);
    setHorizontalHeader(m_header);
    setModel(m_model);
    // The view does not own its delegate, so the grid is made its parent to have it deleted.
    setItemDelegate(new LiveTextDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(RowHeight);
    m_header->setFixedHeight(RowHeight);
    QFont headingFont = m_header->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(14);
    m_header->setFont(headingFont);
    setCursor(Qt::PointingHandCursor);

    connect(m_model, &DrugLineModel::textEdited, this, &DrugLineGrid::cellEdited);
    connect(m_header, &TickAllHeader::tickToggled, this, [this](bool ticked) {
        for (int row = 0; row < m_model->rowCount(); ++row)
            m_model->setTicked(row, ticked);
    });
}

void DrugLineGrid::setLines(const QList<DrugLine>& lines)
{
    m_model->setLines(lines);
    // Puts the columns back to their fixed shares, replacing widths the user has dragged.
    applyColumnWidths();
}

int DrugLineGrid::rowCount() const
{
    return m_model->rowCount();
}

std::optional<qint64> DrugLineGrid::rowTag(int row) const
{
    // An id of 0 is a possible value of a line, so a missing row is told apart by an empty
    // optional.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return m_model->rows().at(row).line.id;
}

QString DrugLineGrid::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // The tick column has no display text and gives an empty string, as does a column that does
    // not exist.
    return m_model->index(row, column).data(Qt::DisplayRole).toString();
}

bool DrugLineGrid::isTicked(int row) const
{
    return row >= 0 && row < rowCount() && m_model->rows().at(row).ticked;
}

void DrugLineGrid::setTicked(int row, bool ticked)
{
    if (row >= 0 && row < rowCount())
        m_model->setTicked(row, ticked);
}

bool DrugLineGrid::allTicked() const
{
    return m_header->ticked();
}

void DrugLineGrid::setAllTicked(bool ticked)
{
    m_header->setTicked(ticked);
}

void DrugLineGrid::editLastRow()
{
    if (rowCount() == 0)
        return;
    const QModelIndex cell = m_model->index(rowCount() - 1, Nombre);
    setCurrentIndex(cell);
    scrollTo(cell);
    edit(cell);
    // Making the cell current also selects its row. The selection is cleared last, which leaves
    // the current cell and its open editor in place.
    selectionModel()->clearSelection();
}

void DrugLineGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void DrugLineGrid::applyColumnWidths()
{
    const int width = viewport()->width();
    double right = 0;
    int left = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        right += ColumnPercent[column];
        // Edges are truncated from the running total, so rounding losses do not add up. At width
        // 333 the edges are 16, 26, 166 and 333, giving widths 16, 10, 140 and 167; truncating
        // each share alone would total 330 and leave a gap.
        const int edge = int(width * right / 100.0);
        setColumnWidth(column, edge - left);
        left = edge;
    }
}

#include "DrugLineGrid.moc"
