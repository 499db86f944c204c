/*
 * Rebuilds a combo box from the plantillas table whenever its list opens, keeping each key as item
 * data for chosenKey to return as text.
 */
#include "imaging/ImagingTemplatePicker.h"

#include "app/App.h"

#include <QSignalBlocker>

ImagingTemplatePicker::ImagingTemplatePicker(const QString& objectName, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
}

void ImagingTemplatePicker::refill()
{
    std::optional<RecordSet> templates = app().QelDB.SQLSelect(QStringLiteral("SELECT pl_codigo, pl_ID FROM plantillas"));
    if (!templates)
        return;
    // Clearing the list and adding a first entry both change the current index; listeners must not
    // take that for a choice.
    const QSignalBlocker quiet(this);
    clear();
    for (; !templates->AfterLastRow(); templates->MoveNext())
        addItem(templates->Text(QStringLiteral("pl_codigo")), templates->Integer(QStringLiteral("pl_ID")));
    setCurrentIndex(-1);
}

void ImagingTemplatePicker::showPopup()
{
    refill();
    QComboBox::showPopup();
}

QString ImagingTemplatePicker::chosenKey() const
{
    return currentIndex() < 0 ? QString() : QString::number(currentData().toLongLong());
}
