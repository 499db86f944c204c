#pragma once

#include "dialogs/Buscar.h"
#include "widgets/RecordList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// The category of the one value-list editor open now; the editor is closed afterwards.
inline QString openValueListCategory()
{
    const QList<QWidget*> editors = open(QStringLiteral("Valores"));
    EXPECT_EQ(editors.size(), 1);
    if (editors.size() != 1)
        return QString();
    const QString category = editors.first()->findChild<QLineEdit*>(QStringLiteral("TextFieldCategoria"))->text();
    closeAll();
    return category;
}

// The number of templates the one template manager open now lists; it is closed afterwards.
inline int listedTemplates()
{
    const QList<QWidget*> managers = open(QStringLiteral("Plantillas"));
    EXPECT_EQ(managers.size(), 1);
    const int rows = managers.size() == 1 ? managers.first()->findChild<RecordList*>(QStringLiteral("Listbox1"))->rowCount() : -1;
    closeAll();
    return rows;
}

// Answers the next search dialog as a user does: `whileOpen` runs while it is shown, then the
// text is typed into the field named `field` and "Buscar" pressed; an empty text closes the
// dialog without a search. The text is typed key by key, so it is plain ASCII.
inline void answerSearchIn(const char* field, const QString& text, std::function<void()> whileOpen = {})
{
    QTimer::singleShot(0, [field, text, whileOpen] {
        auto* dialog = qobject_cast<Buscar*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no search dialog open";
        if (whileOpen)
            whileOpen();
        if (text.isEmpty()) {
            dialog->reject();
            return;
        }
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QLatin1String(field)), text);
        dialog->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
    });
}

// The search text typed into the dialog's search field.
inline void answerSearch(const QString& text, std::function<void()> whileOpen = {})
{
    answerSearchIn("TextField3", text, std::move(whileOpen));
}

// A date, whole or in part, typed into the dialog's date field.
inline void answerSearchDate(const QString& date)
{
    answerSearchIn("TextField4", date);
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
