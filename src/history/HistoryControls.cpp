/*
 * Builds the history's text controls and gives one way to read and fill them. The four makers set
 * the object name on a control parented to the given widget, which then owns it. The text pair
 * finds the control's kind at run time by trying line edit, text area and combo box in turn, so
 * callers need only a plain widget pointer.
 */
#include "history/HistoryControls.h"

#include "widgets/FoldedCompleter.h"
#include "widgets/PageControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace HistoryControls {

QLineEdit* field(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

QPlainTextEdit* area(const QString& objectName, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setMinimumHeight(48);
    return edit;
}

QComboBox* combo(const QString& objectName, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    FoldedCompleter::install(box);
    // Adding items to an empty box makes the first one current; without this reset an untouched
    // box would read as if that item had been chosen.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

QLineEdit* hiddenField(const QString& objectName, QWidget* parent)
{
    QLineEdit* edit = field(objectName, parent);
    edit->setEnabled(false);
    edit->hide();
    return edit;
}

QString text(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
        return area->toPlainText();
    if (const auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    // Reached by a null pointer too, since the casts give null for it; where asserts are compiled
    // out the result is an empty string.
    Q_ASSERT_X(false, "HistoryControls::text", "not a text control");
    return {};
}

void setText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        PageControls::showText(edit, text);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
        area->setPlainText(text);
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        // Without this the box would select the item equal to the text; it only shows it.
        box->setCurrentIndex(-1);
        PageControls::showText(box, text);
    } else {
        Q_ASSERT_X(false, "HistoryControls::setText", "not a text control");
    }
}

} // namespace HistoryControls
