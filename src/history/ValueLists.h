#pragma once

#include <QString>

class IconButton;
class PickListCombo;
class QWidget;

// The value lists the clinical history offers: the pick lists that read them and the buttons
// that open their editor.
namespace ValueLists {

// Offers the names of one value list, each distinct name once.
PickListCombo* pickList(const QString& objectName, const QString& category, QWidget* parent);
// Offers every diagnosis on record: the catalogue, the progress notes, the clinical histories
// and the value list "dx".
PickListCombo* diagnosisPickList(const QString& objectName, QWidget* parent);
// Its statement, whose column "nombre" gives each name once.
QString diagnosisStatement();

// The button beside a pick list that opens a new value-list editor on `category`.
IconButton* editButton(const QString& objectName, const QString& category, QWidget* parent);

} // namespace ValueLists
