#pragma once

#include <QComboBox>

class QLineEdit;
class QPlainTextEdit;

// The pop-up list of template codes beside a record page's text. It offers every template of
// the practice, read afresh at the moment its page asks for (the pointer entering it, a press
// on it, or the list opening), so templates added in the template manager show without any
// other refresh. Choosing a row reports that template's key; the same row chosen again is
// reported again.
class TemplatePicker : public QComboBox {
    Q_OBJECT
public:
    enum class Refill { OnPointerEntry, OnPress, OnOpening };

    TemplatePicker(const QString& objectName, Refill refillWhen, QWidget* parent = nullptr);

    // Puts the name of the template keyed `key` into `title` (when given) and its text into
    // `text`, each as one edit that Ctrl+Z takes back, so what was typed there can be brought
    // back. A template deleted meanwhile, or a failed query, changes nothing and gives false.
    static bool replaceTexts(const QString& key, QLineEdit* title, QPlainTextEdit* text);

    // A failed query leaves the rows as they were; after a refill no row is chosen.
    void refill();
    void showPopup() override;

signals:
    void templateChosen(qint64 key);
    // The rows were read again.
    void refilled();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void choose(int row);

    Refill m_refillWhen;
};
