#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The gestational age, due date and trimester of a pregnancy, counted from the last menstrual
// period (FUR, typed day first) to the date of the record it is written on, never to today: a
// record keeps the age it had on its own date.
namespace PregnancyDating {

constexpr int DaysToDueDate = 280;
// A progress note dated past this many whole weeks ends the pregnancy.
constexpr int LastWeekOnANote = 42;

const QString FirstTrimester = QStringLiteral("Primer Trimestre");
const QString SecondTrimester = QStringLiteral("Segundo Trimestre");
const QString ThirdTrimester = QStringLiteral("Tercer Trimestre");
const QString EndOfPregnancy = QStringLiteral("Fin Embarazo");

struct Dating {
    int weeks = 0;
    int days = 0;          // 0 to 6, after the whole weeks
    QString gestation;     // "8 semanas y 3 días"
    QString dueDate;       // the FUR + 280 days, as the record lists show dates
    QString trimester;     // one of the four texts above
};

// A date typed day first, "d/m/yyyy" ("-" reads like "/"): day, month and year from the leading digits of each
// part, days and months beyond the calendar carried into the next months (31/02/2024 is 2 March).
// None when the day, month or year reads 0: such a text names no day to count from.
std::optional<QDate> dayFirst(const QString& text);

// Whether "Si" may record this FUR: it names a day (see dayFirst) and its year has four digits,
// so that "15/03/24" is not dated against the year 24.
bool acceptedLastPeriod(const QString& text);

// The record date "yyyy-mm-dd", a time after the day ignored, read and carried like dayFirst.
std::optional<QDate> recordDate(const QString& text);

// The dating of a FUR on a record date; the count is the days between them without sign. None
// when either text names no day.
std::optional<Dating> date(const QString& lastPeriodText, const QString& recordDateText);

// The age in weeks of someone born on `birth` at `now`: whole days over 7, one decimal ("1.4").
// None when `birth` lies after `now`.
std::optional<QString> weeksOfAge(const QDate& birth, const QDateTime& now);

} // namespace PregnancyDating
