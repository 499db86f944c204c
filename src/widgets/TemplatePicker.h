#pragma once

#include <QComboBox>

// The pop-up list of template codes beside a record page's text field. It offers every template
// of the practice, read afresh each time the pointer enters it, so templates added in the
// template manager show without any refresh. Choosing a row reports that template's key; the
// same row chosen again is reported again.
class TemplatePicker : public QComboBox {
    Q_OBJECT
public:
    explicit TemplatePicker(const QString& objectName, QWidget* parent = nullptr);

    // A failed query leaves the rows as they were; after a refill no row is chosen.
    void refill();

signals:
    void templateChosen(qint64 key);

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    void choose(int row);
};
