#pragma once

#include <QComboBox>

class PickListRows;
class QStringListModel;

// An editable combo box offering names read from the database each time the pointer enters
// it, so names added elsewhere (in the value-list editor, say) show without any refresh.
// The rows only offer texts: the box's own text is what a record keeps, and a refill never
// changes it.
//
// The rows come from the statement's shared PickListRows: at once while nothing they were
// read from has been written, otherwise from the statement run again off the window's thread
// when it is slow. A list opened before its new rows arrive opens when they do.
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

    void showPopup() override;

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    void showNames();
    void stopWaiting();

    PickListRows& m_rows;
    QStringListModel* m_model;
    bool m_awaitingRows = false; // asked for by the last pointer entry, not shown yet
    bool m_openWhenShown = false;
};
