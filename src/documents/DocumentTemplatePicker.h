#pragma once

#include <QComboBox>

// The pop-up of templates beside a record's text: the codes of every template, read afresh each
// time it opens. Choosing an entry — the same one again included — reports its template key.
class DocumentTemplatePicker : public QComboBox {
    Q_OBJECT
public:
    explicit DocumentTemplatePicker(const QString& objectName, QWidget* parent = nullptr);

    void showPopup() override;

signals:
    // The user chose the template whose `pl_ID` is `key`.
    void templateChosen(const QString& key);
    // The entries were read again, just before the pop-up opened.
    void refilled();
};
