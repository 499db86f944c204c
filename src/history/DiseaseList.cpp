/*
 * Shows the diseases read from the database in a one-column list and lets the user drag one out as
 * a copy. The event filter follows the mouse from press to move and starts the drag with the row
 * that was pressed.
 */
#include "history/DiseaseList.h"

#include "app/App.h"
#include "history/DragChip.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

DiseaseList::DiseaseList(QWidget* parent)
    : RecordList(QStringLiteral("ListboxAHF"), 1, parent)
{
    setColumnWidths(QStringLiteral("100%"));
}

void DiseaseList::fill()
{
    std::optional<RecordSet> rows = app().QelDB.BuscarMenuValores(QStringLiteral("ahf"));
    if (!rows)
        return;
    // Reached only when the query succeeded, so a failed read keeps the rows already shown.
    removeAllRows();
    for (; !rows->AfterLastRow(); rows->MoveNext())
        addRow({rows->Text(QStringLiteral("nombre"))}, rows->Integer(QStringLiteral("id")));
    rows->Close();
}

QString DiseaseList::selectedDisease() const
{
    return cellText(selectedRow(), 0);
}

// The list's own view gets the mouse; this list already watches the view's viewport.
bool DiseaseList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_pressPosition = press->position().toPoint();
        m_pressedRow = rowAt(m_pressPosition);
        m_pressed = press->button() == Qt::LeftButton && m_pressedRow >= 0;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance is horizontal plus vertical: with a threshold of 10, a move of 6 across and
        // 4 down starts the drag.
        if ((move->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec(), which blocks until the drop, so that later moves do not start
            // a second drag.
            m_pressed = false;
            if (selectedRow() != m_pressedRow)
                selectRow(m_pressedRow);
            auto* drag = new QDrag(this);
            drag->setMimeData(DragChip::dragData(cellText(m_pressedRow, 0)));
            drag->exec(Qt::CopyAction);
            return true;
        }
    }
    return RecordList::eventFilter(watched, event);
}
