/*
 * Turns typed and stored date texts into a pregnancy dating and an age in weeks, without touching
 * controls or the database. The FUR is read day first and the record's date year first; both end
 * in carried(), which moves numbers beyond the calendar onto later dates instead of refusing them.
 */
#include "pregnancy/PregnancyDating.h"

#include "app/CalendarDifference.h"
#include "patients/DayFirstDate.h"
#include "widgets/AbbreviatedDate.h"

#include <cstdlib>

namespace PregnancyDating {

namespace {

// The day `day` of month `month` of `year`, numbers beyond the calendar carried forward as date
// arithmetic does; none for a 0 field.
std::optional<QDate> carried(int year, int month, int day)
{
    if (year < 1 || month < 1 || day < 1)
        return std::nullopt;
    // Day 31 of month 2 becomes 1 February plus 30 days, 3 March in a common year; month 13
    // becomes January of the next year.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Takes completed weeks, so 12 weeks and 6 days still count as the first trimester.
QString trimesterOf(int weeks)
{
    if (weeks <= 12)
        return FirstTrimester;
    if (weeks <= 24)
        return SecondTrimester;
    if (weeks <= 40)
        return ThirdTrimester;
    return EndOfPregnancy;
}

} // namespace

std::optional<QDate> dayFirst(const QString& text)
{
    QString slashed = text;
    slashed.replace(QLatin1Char('-'), QLatin1Char('/'));
    const DayFirstDate::Fields fields = DayFirstDate::fields(slashed);
    return carried(fields.year, fields.month, fields.day);
}

// A year still being typed, such as 202, can already form a date; the floor of 1000 waits for the
// fourth digit.
bool acceptedLastPeriod(const QString& text)
{
    QString slashed = text;
    slashed.replace(QLatin1Char('-'), QLatin1Char('/'));
    return dayFirst(text).has_value() && DayFirstDate::fields(slashed).year >= 1000;
}

std::optional<QDate> recordDate(const QString& text)
{
    const QList<QStringView> parts = QStringView(text).split(u'-');
    // A missing part counts as 0, which carried() turns into no date.
    const auto part = [&parts](int index) { return index < parts.size() ? DayFirstDate::leadingNumber(parts.at(index)) : 0; };
    return carried(part(0), part(1), part(2));
}

std::optional<Dating> date(const QString& lastPeriodText, const QString& recordDateText)
{
    const std::optional<QDate> start = dayFirst(lastPeriodText);
    const std::optional<QDate> record = recordDate(recordDateText);
    if (!start || !record)
        return std::nullopt;
    // A FUR typed after the record date counts as far as one the same distance before it.
    const qint64 elapsed = std::llabs(start->daysTo(*record));
    Dating dating;
    // 100 days give 14 weeks and 2 days, in the second trimester.
    dating.weeks = int(elapsed / 7);
    dating.days = int(elapsed % 7);
    dating.gestation = QStringLiteral("%1 semanas y %2 días").arg(dating.weeks).arg(dating.days);
    dating.dueDate = AbbreviatedDate::fromStored(start->addDays(DaysToDueDate).toString(Qt::ISODate));
    dating.trimester = trimesterOf(dating.weeks);
    return dating;
}

std::optional<QString> weeksOfAge(const QDate& birth, const QDateTime& now)
{
    // Serves only as a check; the age comes from the days below, 10 days giving "1.4".
    if (!CalendarDifference::between(QDateTime(birth, QTime(0, 0)), now))
        return std::nullopt;
    return QString::number(double(birth.daysTo(now.date())) / 7.0, 'f', 1);
}

} // namespace PregnancyDating
