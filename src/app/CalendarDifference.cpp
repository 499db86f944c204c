/*
 * Takes whole months first, then days, then the remaining seconds, stepping back whenever a unit
 * overshoots the end; invalid or reversed dates give no result.
 */
#include "app/CalendarDifference.h"

std::optional<CalendarDifference> CalendarDifference::between(const QDateTime& start, const QDateTime& end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return std::nullopt;

    const QDate from = start.date();
    const QDate to = end.date();
    int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    QDateTime afterMonths = start.addMonths(months);
    // Recounted from the start because addMonths clamps to the month's end: 31 January to 1 March
    // 2025 tries 2 months, overshoots, and settles on 28 February plus 1 day.
    while (afterMonths > end)
        afterMonths = start.addMonths(--months);

    int days = int(afterMonths.date().daysTo(to));
    QDateTime afterDays = afterMonths.addDays(days);
    // daysTo ignores the time of day: 22:00 to 08:00 the next day counts 1, then drops to 0,
    // leaving 10 hours.
    while (afterDays > end)
        afterDays = afterMonths.addDays(--days);

    // A day across a daylight-saving change is not 24 hours long; keep the hours below 24.
    qint64 rest = afterDays.secsTo(end);
    constexpr qint64 SecondsPerDay = 24 * 3600;
    if (rest >= SecondsPerDay) {
        days += int(rest / SecondsPerDay);
        rest %= SecondsPerDay;
    }

    CalendarDifference difference;
    difference.years = months / 12;
    difference.months = months % 12;
    difference.days = days;
    difference.hours = int(rest / 3600);
    difference.minutes = int(rest % 3600 / 60);
    difference.seconds = int(rest % 60);
    return difference;
}
