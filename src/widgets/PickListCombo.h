#pragma once

#include <QComboBox>

// An editable combo box offering names read afresh from the database each time the pointer
// enters it, so names added elsewhere (in the value-list editor, say) show without any refresh.
// The rows only offer texts: the box's own text is what a record keeps, and a refill never
// changes it.
class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    // `statement` is a constant query whose column `nameColumn` gives the rows, in the order
    // returned.
    PickListCombo(const QString& objectName, const QString& statement, const QString& nameColumn,
                  QWidget* parent = nullptr);

    // A failed query leaves the rows as they were and shows nothing: the rows are a convenience
    // and the user can still type.
    void refill();

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QString m_statement;
    QString m_nameColumn;
};
