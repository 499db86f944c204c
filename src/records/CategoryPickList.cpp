#include "records/CategoryPickList.h"

#include "app/App.h"

#include <QCompleter>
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
        completer()->setCompletionMode(QCompleter::InlineCompletion);
        lineEdit()->installEventFilter(this);
    }
}

void CategoryPickList::refill()
{
    std::optional<RecordSet> names = app().QelDB.SQLSelect(
        QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria = ? GROUP BY nombre"), {m_category});
    if (!names)
        return;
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

void CategoryPickList::keyReleaseEvent(QKeyEvent* event)
{
    // An editable list hears its keys through its text field (eventFilter).
    if (!isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        emit returnReleased();
    QComboBox::keyReleaseEvent(event);
}

bool CategoryPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress)
            refill();
        else if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                emit returnReleased();
        }
    }
    return QComboBox::eventFilter(watched, event);
}
