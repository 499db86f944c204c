/*
 * Refreshes an editable box's suggestions whenever the pointer enters it, querying before touching
 * the rows so that a failed query changes nothing.
 */
#include "patients/PickListCombo.h"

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
    // Pressing Return on a typed name must not add it as a row.
    setInsertPolicy(QComboBox::NoInsert);
}

void PickListCombo::refill()
{
    std::optional<RecordSet> names = app().QelDB.SQLSelect(m_statement);
    if (!names)
        return; // the offered names are a convenience: the box keeps the ones it has
    QStringList offered;
    for (; !names->AfterLastRow(); names->MoveNext())
        offered.append(names->Text(m_nameColumn));
    // Clearing also empties the edit text, so the text is saved first and put back last, with the
    // box's signals blocked throughout.
    const QSignalBlocker quiet(this);
    const QString shown = currentText();
    clear();
    addItems(offered);
    setEditText(shown);
}

void PickListCombo::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    refill();
}
