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

// The button beside a pick list that opens the value-list editor on `category`. The editor
// is not part of the application yet, so the button is shown disabled.
IconButton* editButton(const QString& objectName, const QString& category, QWidget* parent);

} // namespace ValueLists
