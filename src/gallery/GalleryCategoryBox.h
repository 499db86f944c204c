#pragma once

#include "widgets/PickListCombo.h"

// A gallery category box: the names of the value list "nombre_galeria", read afresh each time
// its list is opened, so a category added in the value-list editor shows at once.
class GalleryCategoryBox : public PickListCombo {
    Q_OBJECT
public:
    GalleryCategoryBox(const QString& objectName, QWidget* parent = nullptr);

    void showPopup() override;
};
