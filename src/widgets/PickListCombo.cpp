/*
 * Asks the shared rows for current names when the pointer enters, and copies them into the box's
 * own model when they answer. m_awaitingRows ties the two steps together: the rows signal every
 * box that shares them, and a box that is not waiting ignores the signal.
 */
#include "widgets/PickListCombo.h"

#include "widgets/FoldedCompleter.h"
#include "widgets/PickListRows.h"

#include <QSignalBlocker>
#include <QStringListModel>

PickListCombo::PickListCombo(const QString& objectName, const QString& statement, const QString& nameColumn,
                             QWidget* parent)
    : QComboBox(parent)
    , m_rows(PickListRows::of(statement, nameColumn))
    , m_model(new QStringListModel(this))
{
    setObjectName(objectName);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(m_model);
    FoldedCompleter::install(this);
    connect(&m_rows, &PickListRows::refreshed, this, [this] {
        if (m_awaitingRows)
            showNames();
    });
    connect(&m_rows, &PickListRows::failed, this, [this] {
        if (m_awaitingRows)
            stopWaiting();
    });
}

void PickListCombo::refill()
{
    // Set before asking: the answer may come before refresh() returns, and would be ignored
    // without the flag.
    m_awaitingRows = true;
    m_rows.refresh();
}

void PickListCombo::showNames()
{
    // Replacing the rows would also clear what is typed in the box and report it as a change.
    {
        const QSignalBlocker quiet(this);
        const QString typed = currentText();
        m_model->setStringList(m_rows.names());
        setCurrentIndex(-1);
        setEditText(typed);
    }
    stopWaiting();
}

void PickListCombo::stopWaiting()
{
    m_awaitingRows = false;
    // Reached after a failure too, so a list held back by showPopup() then opens on its old rows.
    if (std::exchange(m_openWhenShown, false))
        QComboBox::showPopup();
}

void PickListCombo::showPopup()
{
    if (m_awaitingRows && m_rows.pending()) {
        m_openWhenShown = true; // opens on the rows the pointer's entry asked for
        return;
    }
    QComboBox::showPopup();
}

void PickListCombo::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    refill();
}
