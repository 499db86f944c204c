#pragma once

#include <QComboBox>

// The practice's templates by code, read afresh each time the list opens so that templates
// added in the template manager show at once. Each entry carries its template's key.
class ImagingTemplatePicker : public QComboBox {
    Q_OBJECT
public:
    ImagingTemplatePicker(const QString& objectName, QWidget* parent = nullptr);

    // A failed query leaves the entries as they were; no entry is chosen afterwards.
    void refill();
    void showPopup() override;

    // The key of the chosen entry, or an empty text.
    QString chosenKey() const;
};
