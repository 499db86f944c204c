#include "widgets/RecordList.h"

#include "widgets/RecordListDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QSize RowPictureSize(22, 22);
constexpr qsizetype MostRowPicturesKept = 64;
// A practice's running numbers and keys reach six digits.
const QString WidestNumber = QStringLiteral("000000");

bool isWholeNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// "5%, 28.5%" → {5, 28.5}.
QList<double> parsePercentages(const QString& text)
{
    QList<double> percentages;
    for (QStringView entry : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        bool ok = entry.endsWith(u'%');
        const double percent = ok ? entry.chopped(1).trimmed().toDouble(&ok) : 0.0;
        Q_ASSERT_X(ok, "RecordList::setColumnWidths", "widths are percentages, as in \"25%\"");
        percentages.append(ok ? percent : 0.0);
    }
    return percentages;
}

} // namespace

// The table, which asks its list before the user's own input moves the selection.
class RecordList::View : public QTableView {
public:
    View(RecordList* list)
        : QTableView(list)
        , m_list(list)
    {
    }

    void setSearchColumn(int column) { m_searchColumn = column; }

    void keyboardSearch(const QString& search) override
    {
        const QModelIndex current = currentIndex();
        if (m_searchColumn >= 0 && current.column() != m_searchColumn && model()->rowCount() > 0) {
            // A new search starts on the row after the current one; with none current, the
            // last row makes it start on the first.
            const int row = current.isValid() ? current.row() : model()->rowCount() - 1;
            selectionModel()->setCurrentIndex(model()->index(row, m_searchColumn), QItemSelectionModel::NoUpdate);
        }
        QTableView::keyboardSearch(search);
    }

protected:
    // Every move of the selection by the user's input comes through here, before it is made.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override
    {
        const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
        if (!m_userInput || !index.isValid() || !(command & QItemSelectionModel::Select))
            return command;
        // The release of a press that was refused selects nothing either, and asks no more.
        if (m_refusedRow == index.row())
            return QItemSelectionModel::NoUpdate;
        if (m_list->userSelects(index.row()))
            return command;
        m_refusedRow = index.row();
        return QItemSelectionModel::NoUpdate;
    }
    // A typed letter selects through setCurrentIndex(), which names no event: the input is
    // known from the handlers it comes through.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QScopedValueRollback<bool> input(m_userInput, true);
        // Each key asks afresh: one refused before may go now that the store can be made.
        m_refusedRow = -1;
        QTableView::keyPressEvent(event);
        endRefusal();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QScopedValueRollback<bool> input(m_userInput, true);
        m_refusedRow = -1;
        QTableView::mousePressEvent(event);
    }
    // A press on an unselected row may leave the selecting to the release.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QScopedValueRollback<bool> input(m_userInput, true);
        QTableView::mouseReleaseEvent(event);
        endRefusal();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QScopedValueRollback<bool> input(m_userInput, true);
        QTableView::mouseMoveEvent(event);
    }

    // Rows are chosen whole, so Home and End go to the first and last row, not to the ends of
    // the current one; the columns in view stay.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if ((action != MoveHome && action != MoveEnd) || model()->rowCount() == 0)
            return QTableView::moveCursor(action, modifiers);
        const int column = currentIndex().isValid() ? currentIndex().column() : std::max(0, columnAt(0));
        return model()->index(action == MoveHome ? 0 : model()->rowCount() - 1, column);
    }

private:
    // A refused move has made its row current all the same: the selected row is current again,
    // so that the next arrow key starts from the record shown.
    void endRefusal()
    {
        if (m_refusedRow >= 0) {
            const QModelIndexList selected = selectionModel()->selectedRows();
            if (!selected.isEmpty())
                selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
        }
        m_refusedRow = -1;
    }

    RecordList* m_list;
    int m_searchColumn = -1;
    bool m_userInput = false;
    mutable int m_refusedRow = -1; // the row the current press or key may not select
};

// Reports a key that goes to a control outside the list.
class RecordList::KeyWatch : public QObject {
public:
    KeyWatch(RecordList* list)
        : QObject(list)
        , m_list(list)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) {
            auto* receiver = qobject_cast<QWidget*>(watched);
            if (receiver && receiver != m_list && !m_list->isAncestorOf(receiver))
                m_list->setEntryStored(false); // this watch goes
        }
        return false;
    }

private:
    RecordList* m_list;
};

RecordList::RecordList(const QString& objectName, int columnCount, QWidget* parent)
    : QWidget(parent)
    , m_view(new View(this))
    , m_model(new RecordListModel(columnCount, this))
    , m_delegate(new RecordListDelegate(m_view))
{
    setObjectName(objectName);

    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalHeader()->hide();

    QHeaderView* headings = m_view->horizontalHeader();
    headings->hide();
    headings->setHighlightSections(false);
    headings->setMinimumSectionSize(0); // the style's minimum would widen a 5% column
    headings->setSectionResizeMode(QHeaderView::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    // The viewport narrows when the vertical scroll bar appears, without the list being resized;
    // it also reports where the pointer is.
    m_view->viewport()->installEventFilter(this);
    m_view->viewport()->setMouseTracking(true);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionChanged(selectedRow()); });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_model->editableColumn() >= 0 && !cellEditor())
            editCell(index.row());
        emit rowDoubleClicked(index.row());
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        findNumberColumns();
        placeKeyboardAfterRefill();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (first == 0)
            findNumberColumns();
        placeKeyboardAfterRefill();
    });
    connect(m_delegate, &RecordListDelegate::textEdited, this, [this](const QModelIndex& index, const QString& text) {
        m_model->setCellText(index.row(), index.column(), text);
        emit cellTextEdited(index.row(), text);
    });
}

void RecordList::setColumnWidths(const QString& percentages)
{
    QList<double> parsed = parsePercentages(percentages);
    // Pages give their widths again at every fill: what is laid out already stays.
    if (parsed == m_percentages && m_view->viewport()->width() == m_laidOutWidth)
        return;
    m_percentages = std::move(parsed);
    applyColumnWidths();
}

void RecordList::setHeadings(const QStringList& headings)
{
    if (headings == m_headings)
        return; // laid out for them already
    m_headings = headings;
    m_model->setHeadings(headings);
    m_view->horizontalHeader()->setVisible(!headings.isEmpty());
    applyColumnWidths(); // no column is narrower than its heading
}

void RecordList::setStripeColour(const QColor& colour)
{
    m_delegate->setStripeColour(colour);
    m_view->viewport()->update();
}

void RecordList::setRowHeight(int pixels)
{
    m_view->verticalHeader()->setDefaultSectionSize(pixels);
}

void RecordList::setEditableColumn(int column)
{
    m_model->setEditableColumn(column);
    // A click opens the cell at once, also in a row that was not selected yet; a cell closed again
    // opens on a slow second click and on the edit key (F2), and on a double click (below).
    m_view->setEditTriggers(column < 0 ? QAbstractItemView::NoEditTriggers
                                       : QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                                             | QAbstractItemView::EditKeyPressed);
}

void RecordList::addRow(const QStringList& cells, const QVariant& tag, const QPixmap& picture)
{
    m_model->appendRow({cells, tag, m_model->pictureIndex(rowPicture(picture))});
}

void RecordList::replaceRows(QList<RecordListModel::Row> rows, const QPixmap& picture)
{
    rememberSelectionBeforeRefill();
    m_view->selectionModel()->clear();
    m_model->replaceRows(std::move(rows), {rowPicture(picture)});
    leaveRecordListedOut();
}

void RecordList::addRows(const QList<NewRow>& rows)
{
    QList<RecordListModel::Row> added;
    added.reserve(rows.size());
    for (const NewRow& row : rows)
        added.append({row.cells, row.tag, m_model->pictureIndex(rowPicture(row.picture))});
    m_model->appendRows(std::move(added));
}

void RecordList::removeAllRows()
{
    rememberSelectionBeforeRefill();
    // Cleared first so that selectionChanged(-1) is reported; a model reset clears silently.
    m_view->selectionModel()->clear();
    m_model->removeAllRows();
}

void RecordList::rememberSelectionBeforeRefill()
{
    m_refilledRow = selectedRow();
    m_refilledTag = rowTag(m_refilledRow);
    m_refilledAbove = m_refilledRow > 0 ? rowTag(m_refilledRow - 1) : QVariant();
    m_refilledBelow = m_refilledRow >= 0 ? rowTag(m_refilledRow + 1) : QVariant();
    showFirstRows();
}

void RecordList::showFirstRows()
{
    m_view->selectionModel()->clearCurrentIndex();
    m_view->scrollToTop();
}

// Decided once the rows reach the place of the record that was selected: only the same list
// again, with that record or without it, keeps the keyboard there.
void RecordList::placeKeyboardAfterRefill()
{
    if (m_refilledRow < 0 || rowCount() == 0)
        return;
    if (selectedRow() >= 0) {
        m_refilledRow = -1; // a row is chosen again
        return;
    }
    int row = -1;
    if (rowCount() > m_refilledRow) {
        const QVariant inItsPlace = rowTag(m_refilledRow);
        if (inItsPlace == m_refilledTag || (m_refilledBelow.isValid() && inItsPlace == m_refilledBelow))
            row = m_refilledRow;
        else
            showFirstRows(); // another list: it starts at the top
        m_refilledRow = -1;
    } else if (rowCount() == m_refilledRow && m_refilledAbove.isValid() && rowTag(m_refilledRow - 1) == m_refilledAbove) {
        row = m_refilledRow - 1; // the last row went, unless more rows follow
    }
    if (row >= 0 && m_view->currentIndex().row() != row)
        m_view->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void RecordList::removeRow(int row)
{
    if (row >= 0 && row < rowCount())
        m_model->removeRowAt(row);
}

int RecordList::rowCount() const
{
    return m_model->rowCount();
}

void RecordList::setCellText(int row, int column, const QString& text)
{
    if (row >= 0 && row < rowCount() && column >= 0 && column < m_model->columnCount())
        m_model->setCellText(row, column, text);
}

void RecordList::showStoredCells(const QVariant& tag, int firstColumn, const QStringList& cells)
{
    const int row = findRowByTag(tag);
    for (int column = 0; row >= 0 && column < cells.size(); ++column)
        setCellText(row, firstColumn + column, cells[column]);
}

QString RecordList::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return m_model->row(row).cells.value(column);
}

QVariant RecordList::rowTag(int row) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    return m_model->row(row).tag;
}

int RecordList::findRowByTag(const QVariant& tag) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (m_model->row(row).tag == tag)
            return row;
    }
    return -1;
}

int RecordList::rowAt(const QPoint& position) const
{
    return m_view->indexAt(position).row();
}

int RecordList::selectedRow() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RecordList::setKeyboardSearchColumn(int column)
{
    m_view->setSearchColumn(column);
}

void RecordList::selectRow(int row)
{
    if (row >= 0 && row < rowCount())
        m_view->selectRow(row);
    else
        m_view->selectionModel()->clear();
}

void RecordList::editCell(int row)
{
    const QModelIndex cell = m_model->index(row, m_model->editableColumn());
    if (!cell.isValid())
        return;
    m_view->setCurrentIndex(cell);
    // Becoming current may have opened the cell already.
    if (!cellEditor())
        m_view->edit(cell);
}

QWidget* RecordList::cellEditor() const
{
    return m_view->viewport()->findChild<QWidget*>(RecordListDelegate::EditorName);
}

void RecordList::selectRowByTag(const QVariant& tag)
{
    if (const int row = findRowByTag(tag); row >= 0)
        selectRow(row);
}

// The refill left the keyboard there when the rows are the same list without that record.
void RecordList::selectRowInPlaceOfRemoved()
{
    const int inItsPlace = m_view->currentIndex().row();
    if (selectedRow() >= 0 || inItsPlace < 0 || !m_refilledTag.isValid() || findRowByTag(m_refilledTag) >= 0)
        return;
    selectRow(inItsPlace);
}

void RecordList::storeBeforeUserSelection(std::function<bool()> store, StoreWhen when)
{
    m_store = std::move(store);
    m_storeOnEntry = when == StoreWhen::AlsoOnPointerEntry;
    setEntryStored(false);
}

void RecordList::letRecordListedOutGo(std::function<QString()> shownKey, std::function<void()> showNothing)
{
    m_shownKey = std::move(shownKey);
    m_showNothing = std::move(showNothing);
}

bool RecordList::storeShownRecord()
{
    return !m_store || m_store();
}

void RecordList::leaveRecordListedOut()
{
    if (!m_shownKey)
        return;
    const QString shown = m_shownKey();
    if (shown.isEmpty())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (rowTag(row).toString() == shown)
            return;
    }
    if (storeShownRecord())
        m_showNothing();
}

void RecordList::clearFocusElsewhereIn(QWidget* area) const
{
    QWidget* focused = area->window()->focusWidget();
    if (focused && (focused == area || area->isAncestorOf(focused)) && focused != this && !isAncestorOf(focused))
        focused->clearFocus();
}

bool RecordList::userSelects(int row)
{
    if (!m_store || row == selectedRow() || m_entryStored)
        return true;
    return m_store();
}

// While the store made on the pointer's entry holds, the list watches for a key that goes to
// another control: what it types is not stored yet.
void RecordList::setEntryStored(bool stored)
{
    m_entryStored = stored;
    if (stored && !m_keyWatch) {
        m_keyWatch = new KeyWatch(this);
    } else if (!stored && m_keyWatch) {
        m_keyWatch->deleteLater();
        m_keyWatch = nullptr;
    }
}

void RecordList::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit pointerEntered();
    if (m_store && m_storeOnEntry)
        setEntryStored(m_store());
}

void RecordList::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setEntryStored(false);
}

bool RecordList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            applyColumnWidths();
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            emit pointerOverColumn(m_view->indexAt(at).isValid() ? m_view->columnAt(at.x()) : -1);
            break;
        }
        case QEvent::Leave:
            emit pointerLeft();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each column's right edge is rounded down from the running total, so the widths add up to the
// visible width exactly and a 100% layout never shows a horizontal scroll bar. A layout of less
// than 100% gives the rest to the last column, so the rows and the heading row reach the right
// edge.
void RecordList::applyColumnWidths()
{
    const int columns = m_model->columnCount();
    if (columns == 0)
        return;
    const qsizetype given = std::min<qsizetype>(m_percentages.size(), columns);
    double givenTotal = 0.0;
    for (qsizetype column = 0; column < given; ++column)
        givenTotal += m_percentages.at(column);
    const double share =
        columns > given ? std::max(0.0, 100.0 - givenTotal) / double(columns - given) : 0.0;

    const int visibleWidth = m_view->viewport()->width();
    m_laidOutWidth = visibleWidth;
    QList<int> widths;
    double rightPercent = 0.0;
    int left = 0;
    for (int column = 0; column < columns; ++column) {
        rightPercent += column < given ? m_percentages.at(column) : share;
        const int right = int(visibleWidth * rightPercent / 100.0);
        widths.append(right - left);
        left = right;
    }
    if (left < visibleWidth && rightPercent <= 100.0)
        widths.last() += visibleWidth - left;

    widenToContent(widths);
    for (int column = 0; column < columns; ++column)
        m_view->setColumnWidth(column, widths.at(column));
}

// A column narrower than its heading or its numbers takes the missing width from the columns
// wider than their headings, in proportion to what each has to spare, so the layout keeps its
// total width.
void RecordList::widenToContent(QList<int>& widths) const
{
    const QHeaderView* header = m_view->horizontalHeader();
    // Columns without a heading (pictures, row numbers) keep their share and lend nothing.
    QList<int> minimum;
    QList<int> spareOf;
    int missing = 0;
    int spare = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const bool titled =
            !header->isHidden() && !m_model->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty();
        int least = titled ? header->sectionSizeHint(column) : 0;
        if (m_numberColumns.value(column))
            least = std::max(least, numberWidth());
        minimum.append(least);
        spareOf.append(titled ? std::max(0, widths.at(column) - minimum.last()) : 0);
        missing += std::max(0, minimum.last() - widths.at(column));
        spare += spareOf.last();
    }
    if (missing == 0)
        return;
    const int taken = std::min(missing, spare);
    int spareSoFar = 0;
    int takenSoFar = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const int columnSpare = spareOf.at(column);
        if (columnSpare > 0) {
            // Rounded on the running totals, so the cuts add up to `taken` exactly.
            spareSoFar += columnSpare;
            const int cutUpToHere = int(qint64(taken) * spareSoFar / spare);
            widths[column] -= cutUpToHere - takenSoFar;
            takenSoFar = cutUpToHere;
        } else {
            widths[column] = std::max(widths.at(column), minimum.at(column));
        }
    }
}

void RecordList::findNumberColumns()
{
    if (rowCount() == 0)
        return;
    const QStringList& first = m_model->row(0).cells;
    QList<bool> numbers;
    for (int column = 0; column < m_model->columnCount(); ++column)
        numbers.append(isWholeNumber(first.value(column)));
    if (numbers == m_numberColumns)
        return;
    m_numberColumns = std::move(numbers);
    applyColumnWidths();
}

// Six digits with the margins the cell's text keeps on each side.
int RecordList::numberWidth() const
{
    const int margin = m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
    return m_view->fontMetrics().horizontalAdvance(WidestNumber) + 2 * margin;
}

QPixmap RecordList::rowPicture(const QPixmap& picture)
{
    if (picture.isNull() || picture.size() == RowPictureSize)
        return picture;
    auto scaled = m_rowPictures.constFind(picture.cacheKey());
    if (scaled == m_rowPictures.constEnd()) {
        // Kept across fills, as a list shows the same few pictures each time; pictures made
        // afresh for every row would otherwise pile up.
        if (m_rowPictures.size() >= MostRowPicturesKept)
            m_rowPictures.clear();
        scaled = m_rowPictures.insert(picture.cacheKey(),
            picture.scaled(RowPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return *scaled;
}
