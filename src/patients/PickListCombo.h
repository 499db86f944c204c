#pragma once

#include <QComboBox>

// An editable combo box offering the names of a value list, read again from the database each
// time the pointer comes over it, so that edits made in the value-list editor show at once.
// The text typed or shown in the box is kept across the refill.
class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    // `statement` is fixed text selecting the offered names in the column `nameColumn`.
    PickListCombo(const QString& objectName, const QString& statement, const QString& nameColumn,
                  QWidget* parent = nullptr);

    // Replaces the rows with the statement's names; when the statement fails the rows stay.
    void refill();

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QString m_statement;
    QString m_nameColumn;
};
