/*
 * Refills a combo box from the template table on each mouse press, before the base class handles
 * that press, and looks up a template's text by key straight from the database, whatever rows are
 * listed.
 */
#include "prescriptions/PrescriptionTemplatePicker.h"

#include "app/App.h"

#include <QSignalBlocker>

PrescriptionTemplatePicker::PrescriptionTemplatePicker(const QString& objectName, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
}

void PrescriptionTemplatePicker::refill()
{
    std::optional<RecordSet> templates = app().QelDB.SQLSelect(QStringLiteral("SELECT pl_codigo, pl_ID FROM plantillas"));
    if (!templates)
        return;
    // Emptying and filling the box moves its current index; unblocked, listeners would take a
    // refill for a choice.
    const QSignalBlocker quiet(this);
    clear();
    for (; !templates->AfterLastRow(); templates->MoveNext())
        addItem(templates->Text(QStringLiteral("pl_codigo")), templates->Integer(QStringLiteral("pl_ID")));
    // The first row added to an empty box becomes current, so the choice is taken back.
    setCurrentIndex(-1);
}

std::optional<QString> PrescriptionTemplatePicker::templateText(const QString& key)
{
    std::optional<RecordSet> row = app().QelDB.IDPlantilla(key);
    if (!row || row->AfterLastRow())
        return std::nullopt;
    return row->Text(QStringLiteral("pl_contendio"));
}

void PrescriptionTemplatePicker::mousePressEvent(QMouseEvent* event)
{
    refill();
    QComboBox::mousePressEvent(event);
}
