#include "gallery/GalleryCategoryBox.h"

GalleryCategoryBox::GalleryCategoryBox(const QString& objectName, QWidget* parent)
    : PickListCombo(objectName,
                    QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='nombre_galeria' GROUP BY nombre"),
                    QStringLiteral("nombre"), parent)
{
}

void GalleryCategoryBox::showPopup()
{
    refill();
    PickListCombo::showPopup();
}
