/*
 * Refills a combo box from the plantillas table before each pop-up and turns the user's choice
 * into a signal carrying the template's key.
 */
#include "documents/DocumentTemplatePicker.h"

#include "app/App.h"

#include <QSignalBlocker>

DocumentTemplatePicker::DocumentTemplatePicker(const QString& objectName, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(objectName);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit templateChosen(itemData(index).toString());
    });
}

void DocumentTemplatePicker::showPopup()
{
    if (std::optional<RecordSet> templates = app().QelDB.SQLSelect(QStringLiteral("SELECT pl_codigo, pl_ID FROM plantillas"))) {
        {
            // Keeps clear and addItem from emitting signals; its block ends before refilled, which
            // would otherwise be silenced too.
            const QSignalBlocker quiet(this);
            clear();
            for (; !templates->AfterLastRow(); templates->MoveNext())
                addItem(templates->Text(QStringLiteral("pl_codigo")), templates->Integer(QStringLiteral("pl_ID")));
            setCurrentIndex(-1);
        }
        emit refilled();
    }
    QComboBox::showPopup();
}
