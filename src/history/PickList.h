#pragma once

#include <QObject>
#include <QString>

class IconButton;
class QComboBox;
class QWidget;

// An editable combo box whose offered rows are read afresh from the database each time the
// pointer enters it, so entries added elsewhere show without any refresh. The rows only offer
// texts: the box's own text is what the record keeps, and a refill never changes it.
class PickList : public QObject {
    Q_OBJECT
public:
    // `statement`: a constant query whose column "nombre" gives the rows, in the order returned.
    PickList(QComboBox* box, QString statement, QObject* parent = nullptr);

    // The query for the names of one value list, each distinct name once.
    static QString valueListStatement(const QString& category);
    // Every diagnosis on record: the catalogue, the progress notes, the clinical histories and
    // the value list "dx".
    static QString diagnosisStatement();

    // The button beside a pick list that opens the value-list editor on `category`. The editor
    // is not part of the application yet, so the button is shown disabled.
    static IconButton* valueListButton(const QString& objectName, const QString& category, QWidget* parent);

    // A failed query leaves the rows as they were and shows nothing: the list is a convenience
    // and the user can still type.
    void refill();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_box;
    QString m_statement;
};
