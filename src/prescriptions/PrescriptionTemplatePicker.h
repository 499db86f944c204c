#pragma once

#include <QComboBox>

// The codes of the practice's templates, read afresh each time the mouse goes down on the
// picker, so templates made meanwhile are offered. Each row carries its template's key.
class PrescriptionTemplatePicker : public QComboBox {
    Q_OBJECT
public:
    explicit PrescriptionTemplatePicker(const QString& objectName, QWidget* parent = nullptr);

    // A failed query keeps the rows; otherwise one row per template, in the order stored.
    void refill();

    // The text of the template `key`; none when no template has it.
    static std::optional<QString> templateText(const QString& key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
