#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>

class QDateTimeEdit;
class QKeyEvent;

// The typing rules of every date control (date or date and time, with stepper or calendar):
//
// - The first digit of an entry starts at the day, wherever the cursor stood, so the whole date
//   can be typed in one go: "15/03/1980", "15-03-1980", "15.03.1980", "5/3/1980".
// - "-", "." and "/" all separate the fields. A separator typed right after a field the control
//   completed by itself (a day of two digits) is the one the control already placed.
// - A full last field, Return, Tab, leaving the field or another key ends the entry. A typed date
//   that names no day of the calendar or lies outside the control's range is not taken: the
//   control keeps the date it showed before the entry. Escape drops the entry.
// - While an entry is typed the control reports nothing; it reports the date taken, once.
//
// The control's range follows `earliest` and `latest` (a function, so that "today" stays today),
// refreshed at each entry; its steppers and calendar keep to it too.
class DateTyping : public QObject {
    Q_OBJECT
public:
    using Latest = std::function<QDate()>;

    // Installs the rules on `editor`, which owns them. Without `latest` the editor's maximum stays.
    static DateTyping* install(QDateTimeEdit* editor, const QDate& earliest, Latest latest = {});

    // The moment `text` names in the editor's display format, or an invalid one.
    static QDateTime read(const QString& text, const QString& displayFormat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateTyping(QDateTimeEdit* editor, const QDate& earliest, Latest latest);

    bool keyPressed(QKeyEvent* key);
    void typeDigit(QKeyEvent* key);
    void typeSeparator();
    void startEntry();
    // Takes the typed moment when it may be taken, else shows the earlier one again.
    void finishEntry();
    void dropEntry();
    QDateTime typedMoment() const;
    void refreshRange();
    QChar separatorAfter(int section) const;

    QDateTimeEdit* m_editor;
    QDate m_earliest;
    Latest m_latest;

    bool m_typing = false;
    QDateTime m_before;      // shown when the entry started
    QStringList m_typed;     // the digits typed into each field
    bool m_advanced = false; // the last digit completed its field and moved on
};
