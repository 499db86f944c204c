#include "widgets/PickListCombo.h"

#include "app/App.h"

#include <QSignalBlocker>

PickListCombo::PickListCombo(const QString& objectName, const QString& statement, const QString& nameColumn,
                             QWidget* parent)
    : QComboBox(parent)
    , m_statement(statement)
    , m_nameColumn(nameColumn)
{
    setObjectName(objectName);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void PickListCombo::refill()
{
    std::optional<RecordSet> names = app().QelDB.SQLSelect(m_statement);
    if (!names)
        return;
    // Clearing the rows would also clear what is typed in the box and report it as a change.
    const QSignalBlocker quiet(this);
    const QString typed = currentText();
    clear();
    for (; !names->AfterLastRow(); names->MoveNext())
        addItem(names->Text(m_nameColumn));
    setCurrentIndex(-1);
    setEditText(typed);
}

void PickListCombo::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    refill();
}
