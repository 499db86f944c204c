/*
 * Lists template codes with their keys and writes a chosen template into a page's fields. The
 * picker starts empty, and one of three events, fixed at construction, makes it read the list
 * again. Choosing a row only signals its key; the fields change when replaceTexts is called with a
 * key, which queries the database anew.
 */
#include "widgets/TemplatePicker.h"

#include "app/App.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

TemplatePicker::TemplatePicker(const QString& objectName, Refill refillWhen, QWidget* parent)
    : QComboBox(parent)
    , m_refillWhen(refillWhen)
{
    setObjectName(objectName);
    // A row picked with the mouse or the keyboard; picking the row already shown counts too.
    connect(this, &QComboBox::activated, this, &TemplatePicker::choose);
    connect(this, &QComboBox::currentIndexChanged, this, &TemplatePicker::choose);
}

namespace {

// setText and setPlainText would empty the undo history along with the text.
void replaceUndoably(QLineEdit* field, const QString& text)
{
    // insert() replaces the selection, so selecting everything first swaps the whole text.
    field->selectAll();
    field->insert(text);
}

void replaceUndoably(QPlainTextEdit* area, const QString& text)
{
    QTextCursor cursor(area->document());
    // The edit block joins removal and insertion into one undo step.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

} // namespace

bool TemplatePicker::replaceTexts(const QString& key, QLineEdit* title, QPlainTextEdit* text)
{
    if (key.isEmpty())
        return false;
    // The lookup comes before either field is touched, so a failure leaves both as they were. The
    // title may be null, the text area may not.
    std::optional<RecordSet> chosen = app().QelDB.IDPlantilla(key);
    if (!chosen || chosen->AfterLastRow())
        return false;
    if (title)
        replaceUndoably(title, chosen->Text(QStringLiteral("pl_nombre")));
    replaceUndoably(text, chosen->Text(QStringLiteral("pl_contendio")));
    chosen->Close();
    return true;
}

void TemplatePicker::refill()
{
    std::optional<RecordSet> templates = app().QelDB.SQLSelect(QStringLiteral("SELECT pl_codigo, pl_ID FROM plantillas"));
    if (!templates)
        return;
    {
        // Clearing the list and adding its first item both move the current index, which would
        // otherwise reach choose() as if a template had been picked.
        const QSignalBlocker quiet(this);
        clear();
        for (; !templates->AfterLastRow(); templates->MoveNext())
            addItem(templates->Text(QStringLiteral("pl_codigo")), templates->Integer(QStringLiteral("pl_ID")));
        setCurrentIndex(-1);
    }
    // Emitted outside the block above, since the blocker would swallow this signal too.
    emit refilled();
}

void TemplatePicker::choose(int row)
{
    // Row -1 means that nothing is current and has no key to report.
    if (row >= 0)
        emit templateChosen(itemData(row).toLongLong());
}

void TemplatePicker::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    if (m_refillWhen == Refill::OnPointerEntry)
        refill();
}

// Refilled before the press opens the list, so the list opens with the new rows.
void TemplatePicker::mousePressEvent(QMouseEvent* event)
{
    if (m_refillWhen == Refill::OnPress)
        refill();
    QComboBox::mousePressEvent(event);
}

void TemplatePicker::showPopup()
{
    // The rows must be read before the base call, because QComboBox opens no list while it has no
    // items.
    if (m_refillWhen == Refill::OnOpening)
        refill();
    QComboBox::showPopup();
}
