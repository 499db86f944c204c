#pragma once

#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;

// The patient's creation date and time, edited with a stepper. Only the user's changes are
// reported; a moment shown from code is not.
class CreationDatePicker : public QWidget {
    Q_OBJECT
public:
    explicit CreationDatePicker(const QString& objectName, QWidget* parent = nullptr);

    void showDateTime(const QDateTime& moment);
    QDateTime dateTime() const;
    QDateTimeEdit* editor() const { return m_editor; }

signals:
    void userPicked(const QDateTime& moment);

private:
    QDateTimeEdit* m_editor;
};
