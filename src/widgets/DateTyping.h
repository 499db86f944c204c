#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDateTimeEdit;
class QKeyEvent;
class QLabel;
class QValidator;

// The typing rules of every date control (date or date and time, with stepper or calendar):
//
// - The first digit of an entry starts at the day, wherever the cursor stood, so the whole date
//   can be typed in one go: "15/03/1980", "15-03-1980", "15.03.1980", "5/3/1980".
// - "-", "." and "/" all separate the fields. A separator typed right after a field that was
//   completed by its digits (a day of two digits, or a 4 that no second digit can follow) is the
//   one already placed.
// - The digits are kept per field as typed and shown as they come; nothing is checked on the way,
//   so a date typed over any date shown (today, a 31st, a February) reads the same.
// - A full last field, Return, Tab, leaving the field or another key ends the entry. Only then is
//   the date checked: one that names no day of the calendar or lies outside the control's range
//   is not taken, and the control keeps the date it showed before the entry. Escape drops the
//   entry; Backspace takes back the last digit.
// - While an entry is typed the control reports nothing; it reports the date taken, once, and
//   `taken` tells that an entry was taken even when it named the date already shown.
//
// The control's range follows `earliest` and `latest` (a function, so that "today" stays today),
// refreshed at each entry; its steppers and calendar keep to it too.
//
// A control whose date may be unknown (allowNoDate) shows an empty text for noDate(), the day
// before `earliest`, and keeps an entry that names no date shown as typed, marked invalid,
// until the next entry or the next date shown: the control itself keeps the date it had. While
// it shows no date, its calendar pop-up opens at today's month.
class DateTyping : public QObject {
    Q_OBJECT
public:
    using Latest = std::function<QDate()>;

    // Installs the rules on `editor`, which owns them. Without `latest` the editor's maximum stays.
    static DateTyping* install(QDateTimeEdit* editor, const QDate& earliest, Latest latest = {});

    // The moment `text` names in the editor's display format, or an invalid one.
    static QDateTime read(const QString& text, const QString& displayFormat);

    void allowNoDate();
    // The date the editor holds while it shows none (once allowNoDate was called).
    QDate noDate() const { return m_earliest.addDays(-1); }
    // The entry kept as typed because it names no date; empty when none is.
    QString refusedEntry() const;
    // The editor shows its date again, as for another record.
    void dropRefusal();

signals:
    // An entry typed in full was taken: the editor shows `moment` now.
    void taken(const QDateTime& moment);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateTyping(QDateTimeEdit* editor, const QDate& earliest, Latest latest);

    // A window of the editor's (its calendar pop-up) is being shown.
    void calendarShown(QWidget* popup);
    bool keyPressed(QKeyEvent* key);
    void typeDigit(QChar digit);
    void typeSeparator();
    void takeBackDigit();
    void startEntry();
    // Takes the typed moment when it may be taken, else shows the earlier one again.
    void finishEntry();
    void dropEntry();
    // Leaves the entry: the editor reads its own text and reports again.
    void endEntry();
    QStringList fieldsBefore() const;
    QDateTime typedMoment() const;
    // Shows the fields typed so far, the others as they stood, the field being typed marked.
    void showEntry();
    void refreshRange();
    // The fields typed so far, the others as they stood, with the format's separators.
    QString entryText() const;
    void showRefusal(const QString& typed);

    QDateTimeEdit* m_editor;
    QDate m_earliest;
    Latest m_latest;

    bool m_typing = false;
    QPointer<const QValidator> m_validator; // the editor's checker, set aside during an entry
    QDateTime m_before;      // shown when the entry started
    QStringList m_typed;     // the digits typed into each field
    int m_field = 0;         // the field the next digit goes to
    bool m_advanced = false; // the last digit completed its field and moved on

    bool m_noDateAllowed = false;
    QLabel* m_refusal = nullptr; // over the editor's text while an entry is kept refused
};
