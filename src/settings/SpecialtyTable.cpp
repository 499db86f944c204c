/*
 * Registers steps per specialty code and runs those of one code: first its column in every row,
 * then its loads.
 */
#include "settings/SpecialtyTable.h"

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

void SpecialtyTable::addVisibility(QWidget* control, const Row<bool>& visible)
{
    // The QPointer turns null when the control is deleted, so a row may outlive it.
    add<bool>(visible, [control = QPointer<QWidget>(control)](const bool& shown) {
        if (control)
            control->setVisible(shown);
    });
}

void SpecialtyTable::addPage(QStackedWidget* pages, const Row<int>& page)
{
    add<int>(page, [pages = QPointer<QStackedWidget>(pages)](const int& index) {
        if (pages)
            pages->setCurrentIndex(index);
    });
}

void SpecialtyTable::addLoad(int code, std::function<void()> load)
{
    Q_ASSERT_X(covers(code), "SpecialtyTable::addLoad", "specialty codes run from 1 to 6");
    // Code 6 goes to index 5.
    m_loads[code - FirstCode].append(std::move(load));
}

void SpecialtyTable::apply(int code) const
{
    if (!covers(code))
        return;
    const int column = code - FirstCode;
    for (const Steps& row : m_rows) {
        // An empty function stands for a code without a value; calling it would throw.
        if (row[column])
            row[column]();
    }
    for (const std::function<void()>& load : m_loads[column])
        load();
}
