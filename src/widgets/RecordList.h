#pragma once

#include "widgets/RecordListModel.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QTableView;
class RecordListDelegate;

// The list of records on a page (notes, prescriptions, catalogue, imaging, documents, …): rows of
// read-only texts, each carrying a tag (the record's key) and an optional picture in its first
// cell, one whole row selectable at a time.
//
// Rows 0, 2, 4 … are striped and the selected row is painted blue with white text, whatever the
// desktop theme. addRow() is cheap enough to fill tens of thousands of rows one by one, with no
// blocking of signals or updates around the fill; replaceRows() shows a whole list in one step.
//
// A page that shows the chosen record beside the list has the list store it before the user
// chooses another row, by pointer or by keyboard alike (storeBeforeUserSelection), and lets go
// of the record when rows without it replace the list (letRecordListedOutGo).
//
// A list filled anew (removeAllRows() and addRow(), or replaceRows()) shows its first rows, with
// no row current. Only when the rows are the same list again does the keyboard's position (the
// current row, nothing selected) stay where the selected record was: at that record, or, as
// after a delete, at the row that took its place, or the last row. Space and the arrow keys then
// start beside the record that went, not at the top.
//
// The list editors make one column editable in place: a click in one of its cells opens it, and
// every keystroke is reported with the row being edited.
class RecordList : public QWidget {
    Q_OBJECT
public:
    RecordList(const QString& objectName, int columnCount, QWidget* parent = nullptr);

    // Widths in percent of the visible width, in column order: "5%, 5%, 28%, 25%, 30%, 30%".
    // More than 100% in all brings a horizontal scroll bar; less leaves the rest to the last
    // column. Columns without a width share what is left of 100% (all of it until widths are
    // given). A column with a heading is never narrower than its heading, and a column of whole
    // numbers (as its first row shows) never narrower than six digits: it takes the width from
    // the titled others. Kept as the list is resized.
    void setColumnWidths(const QString& percentages);
    // The heading row, shown only when there are headings.
    void setHeadings(const QStringList& headings);
    // The fill of rows 0, 2, 4 …; #F3F6FA unless set.
    void setStripeColour(const QColor& colour);
    void setRowHeight(int pixels);
    // Cells of `column` open for editing when clicked; -1 (the default) edits nothing.
    void setEditableColumn(int column);

    // `picture` is shown scaled to fit 22 × 22.
    void addRow(const QStringList& cells, const QVariant& tag, const QPixmap& picture = QPixmap());
    // Every row replaced at once, as removeAllRows() and addRow() for each would, only quicker:
    // the way to show a list of tens of thousands of records within a frame. Rows whose picture
    // is 0 show `picture`; the rows can be made on any thread.
    void replaceRows(QList<RecordListModel::Row> rows, const QPixmap& picture = QPixmap());
    // Rows added at once, for a fill of many rows: the view learns of them in one step.
    struct NewRow {
        QStringList cells;
        QVariant tag;
        QPixmap picture;
    };
    void addRows(const QList<NewRow>& rows);
    void removeAllRows();
    void removeRow(int row);

    // The column whose texts a typed letter searches, from the current row on; without one, the
    // current cell's column (the picture's once a row is chosen).
    void setKeyboardSearchColumn(int column);

    // Changes one cell's text; nothing happens when the row or column does not exist.
    void setCellText(int row, int column, const QString& text);
    // The row of the record whose key is `tag` shows `cells` from `firstColumn` on: after a store
    // its row shows what was stored, wherever the row is now. Nothing happens without such a row.
    void showStoredCells(const QVariant& tag, int firstColumn, const QStringList& cells);

    int rowCount() const;
    // Empty, or an invalid tag, when the row or column does not exist.
    QString cellText(int row, int column) const;
    QVariant rowTag(int row) const;
    // The first row whose tag equals `tag` (compare like with like: QVariant(5) is not
    // QVariant("5")), or -1.
    int findRowByTag(const QVariant& tag) const;
    // The row at `position` of the list's viewport (where its rows are drawn), or -1.
    int rowAt(const QPoint& position) const;

    // -1 when no row is selected.
    int selectedRow() const;
    // Selects `row` and scrolls to it; a row out of range (such as -1) clears the selection.
    void selectRow(int row);
    // Opens the editable cell of `row` for editing, as a click in it does.
    void editCell(int row);
    // The open cell editor, if any.
    QWidget* cellEditor() const;
    // Selects the first row whose tag equals `tag`; nothing changes when no row has it.
    void selectRowByTag(const QVariant& tag);
    // Selects the row that took the place of the record the rows replaced left out (as after a
    // delete), or the last row; nothing when no row was selected before or none is left.
    void selectRowInPlaceOfRemoved();

    // Before the user moves the selection to another row (a click, an arrow key, Page Down, a
    // typed letter), `store` stores the record the page shows, which it still shows then; when
    // `store` answers false (it failed, and said so) the selection stays. With
    // AlsoOnPointerEntry it also runs as the pointer comes over the list, and a selection made
    // while that store still covers the page (the pointer stayed over the list and no key went
    // to another control) stores nothing a second time. Selections made by code store nothing.
    // `store` writes; it leaves the list's rows as they are.
    enum class StoreWhen { BeforeUserSelection, AlsoOnPointerEntry };
    void storeBeforeUserSelection(std::function<bool()> store, StoreWhen when = StoreWhen::BeforeUserSelection);

    // The page beside the list shows the record whose key (the text of its tag) `shownKey`
    // answers, empty while it shows none. Rows replaced (replaceRows()) without that record (a
    // search left it out, or it was deleted) take it off the page: the list's store keeps what
    // was typed into it, then `showNothing` empties the page. A refused store (already told)
    // keeps it shown.
    void letRecordListedOutGo(std::function<QString()> shownKey, std::function<void()> showNothing);
    // Runs the list's store now, as before a search: the rows listed are what is stored, and
    // what was typed into the record shown is never left behind. False when it failed (already
    // told), and the page then stays as it is.
    bool storeShownRecord();

    // Takes the keyboard focus from the control within `area` that has it, as a page does when it
    // clears what it shows; the focus stays when it is in this list, so the arrow keys that moved
    // its selection go on walking it.
    void clearFocusElsewhereIn(QWidget* area) const;

signals:
    // The selected row changed, by the user or by code (selectRow(), removeAllRows()); -1 when
    // none is selected any more.
    void selectionChanged(int row);
    void rowDoubleClicked(int row);
    // The mouse pointer came over the list.
    void pointerEntered();
    // The pointer moved over, or a button went down on, the rows' `column` (-1: no column).
    // Reported before the press changes the selection.
    void pointerOverColumn(int column);
    // The pointer left the rows.
    void pointerLeft();
    // The text of the editable cell of `row` changed by a keystroke of the user.
    void cellTextEdited(int row, const QString& text);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    class KeyWatch;
    // Whether the user's selection of `row` may go on.
    bool userSelects(int row);
    void setEntryStored(bool stored);
    // Notes the selected row and its neighbours before the rows are replaced; places the
    // keyboard as the rows come in.
    void rememberSelectionBeforeRefill();
    // Once the rows are replaced: the page lets go of a record they left out.
    void leaveRecordListedOut();
    void placeKeyboardAfterRefill();
    void showFirstRows();

    void applyColumnWidths();
    void widenToContent(QList<int>& widths) const;
    // Notes which columns hold whole numbers once the first row changes; an emptied list keeps
    // its layout.
    void findNumberColumns();
    int numberWidth() const;
    QPixmap rowPicture(const QPixmap& picture);

    View* m_view;
    RecordListModel* m_model;
    RecordListDelegate* m_delegate;
    QList<double> m_percentages;
    QStringList m_headings;
    QList<bool> m_numberColumns; // by the first row shown
    int m_laidOutWidth = -1; // the viewport's width when the columns were last laid out
    // The rows of a list share one or two pictures: each is scaled once, keyed by cacheKey().
    QHash<qint64, QPixmap> m_rowPictures;
    std::function<bool()> m_store;
    bool m_storeOnEntry = false;
    bool m_entryStored = false; // the store made as the pointer came over the list still holds
    KeyWatch* m_keyWatch = nullptr; // while it holds
    std::function<QString()> m_shownKey;
    std::function<void()> m_showNothing;
    // The row selected before the rows were replaced, and its record's key, until a row is
    // selected again; row -1 when none was.
    int m_refilledRow = -1;
    QVariant m_refilledTag;
    QVariant m_refilledAbove; // the keys of the rows around it, invalid at the list's ends
    QVariant m_refilledBelow;
};
