#pragma once

#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;

// A record's creation date, with or without its time, edited with a stepper. Only the user's
// changes are reported; a moment shown from code is not.
class CreationDatePicker : public QWidget {
    Q_OBJECT
public:
    enum class Precision { DateAndTime, DateOnly };

    // `editorName` names the stepper inside, as the page that hosts it refers to it.
    explicit CreationDatePicker(const QString& objectName, Precision precision = Precision::DateAndTime,
                                const QString& editorName = QStringLiteral("MyNSDatePickerCreacion"),
                                QWidget* parent = nullptr);

    void showDateTime(const QDateTime& moment);
    QDateTime dateTime() const;
    QDateTimeEdit* editor() const { return m_editor; }

signals:
    void userPicked(const QDateTime& moment);

private:
    QDateTimeEdit* m_editor;
};
