#include "widgets/TemplatePicker.h"

#include "app/App.h"

#include <QSignalBlocker>

TemplatePicker::TemplatePicker(const QString& objectName, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
}

void TemplatePicker::refill()
{
    std::optional<RecordSet> templates = app().QelDB.SQLSelect(QStringLiteral("SELECT pl_codigo, pl_ID FROM plantillas"));
    if (!templates)
        return;
    const QSignalBlocker quiet(this);
    clear();
    for (; !templates->AfterLastRow(); templates->MoveNext())
        addItem(templates->Text(QStringLiteral("pl_codigo")), templates->Integer(QStringLiteral("pl_ID")));
    setCurrentIndex(-1);
}

void TemplatePicker::showPopup()
{
    refill();
    QComboBox::showPopup();
}

QString TemplatePicker::chosenKey() const
{
    return currentIndex() < 0 ? QString() : QString::number(currentData().toLongLong());
}
