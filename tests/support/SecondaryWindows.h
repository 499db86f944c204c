#pragma once

#include "widgets/RecordList.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The program's own secondary windows as a user meets them: open top-level windows found by
// name, and the clicks and pointer moves over a record list's cells.
namespace SecondaryWindows {

// The visible top-level windows named `name`, oldest first.
template <typename Window = QWidget>
QList<Window*> open(const QString& name)
{
    QList<Window*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) {
            if (auto* typed = qobject_cast<Window*>(window))
                found.append(typed);
        }
    }
    return found;
}

// Deletes the editors, the help pages and the notes overview, shown or not, so that a test
// starts without the windows the one before left open.
inline void closeAll()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName();
        if (name == QLatin1String("Plantillas") || name == QLatin1String("Valores") || name == QLatin1String("Parametros")
            || name.startsWith(QLatin1String("ayuda_inicio")))
            delete window;
    }
}

inline QTableView* view(RecordList* list)
{
    return list->findChild<QTableView*>();
}

inline QPoint cellCentre(RecordList* list, int row, int column)
{
    QTableView* table = view(list);
    const QModelIndex cell = table->model()->index(row, column);
    EXPECT_TRUE(cell.isValid()) << "no cell " << row << ", " << column;
    table->scrollTo(cell);
    return table->visualRect(cell).center();
}

// Moves the pointer over the cell, then clicks it.
inline void clickCell(RecordList* list, int row, int column)
{
    const QPoint at = cellCentre(list, row, column);
    QTest::mouseMove(view(list)->viewport(), at);
    QTest::mouseClick(view(list)->viewport(), Qt::LeftButton, {}, at);
}

} // namespace SecondaryWindows
