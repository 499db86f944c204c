/*
 * Rereads its rows from the database just before a mouse press is handled, and reports a choice
 * through entryChosen. A row picked in the list arrives through Qt's activated signal, a typed
 * text through the release of Return; m_returnHeld, set at the press, keeps one Return from
 * reporting by both ways. In an editable list the events of the text field pass through
 * eventFilter into the same helpers.
 */
#include "records/CategoryPickList.h"

#include "app/App.h"
#include "widgets/FoldedCompleter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

CategoryPickList::CategoryPickList(const QString& objectName, bool editable, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
    setEditable(editable);
    setCursor(Qt::PointingHandCursor);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        FoldedCompleter::install(this);
        lineEdit()->installEventFilter(this);
    }
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (row >= 0 && !m_returnHeld)
            emit entryChosen(itemText(row));
    });
}

void CategoryPickList::refill()
{
    std::optional<RecordSet> names = app().QelDB.SQLSelect(
        QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria = ? GROUP BY nombre"), {m_category});
    if (!names)
        return;
    // clear() also empties the edit text, and ChoiceAnswerBlock saves on editTextChanged, so
    // without the blocker opening the list would store a blank answer.
    const QSignalBlocker blocker(this);
    const QString typed = currentText();
    clear();
    for (; !names->AfterLastRow(); names->MoveNext())
        addItem(names->Text(QStringLiteral("nombre")));
    names->Close();
    if (isEditable())
        setEditText(typed);
    else
        setCurrentIndex(-1);
}

void CategoryPickList::mousePressEvent(QMouseEvent* event)
{
    refill();
    QComboBox::mousePressEvent(event);
}

namespace {

bool isReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

void CategoryPickList::notePress(const QKeyEvent* event)
{
    if (isReturn(event))
        m_returnHeld = true;
}

// A release whose press went to the open list (which reported the row) reports nothing.
void CategoryPickList::noteRelease(const QKeyEvent* event)
{
    if (!isReturn(event) || !m_returnHeld)
        return;
    m_returnHeld = false;
    emit entryChosen(currentText());
}

// The list hears its keys itself, or through its text field (eventFilter) when that has them.
void CategoryPickList::keyPressEvent(QKeyEvent* event)
{
    // Noted before the base class sees the key: its handling of Return can emit activated at once,
    // and the constructor's handler must already find m_returnHeld set.
    notePress(event);
    QComboBox::keyPressEvent(event);
}

void CategoryPickList::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    noteRelease(event);
}

bool CategoryPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress)
            refill();
        else if (event->type() == QEvent::KeyPress)
            notePress(static_cast<QKeyEvent*>(event));
        else if (event->type() == QEvent::KeyRelease)
            noteRelease(static_cast<QKeyEvent*>(event));
    }
    return QComboBox::eventFilter(watched, event);
}
