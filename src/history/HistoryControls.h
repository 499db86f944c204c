#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The text controls of the clinical history: single-line fields, text areas and editable
// combo boxes, made and named in one place and read and set through one pair of functions, so
// the display, the save and the clearing treat every kind alike.
namespace HistoryControls {

QLineEdit* field(const QString& objectName, QWidget* parent);
QPlainTextEdit* area(const QString& objectName, QWidget* parent);
// Editable: the text typed or shown need not be one of `items`.
QComboBox* combo(const QString& objectName, const QStringList& items, QWidget* parent);
// Holds a selector's answer or a file name: never shown, never typed into.
QLineEdit* hiddenField(const QString& objectName, QWidget* parent);

// The plain text of a field, area or combo box.
QString text(const QWidget* control);
// Sets the text as given; a combo box keeps its list and shows the text in its edit field.
void setText(QWidget* control, const QString& text);

} // namespace HistoryControls
