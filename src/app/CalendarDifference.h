#pragma once

#include <QDateTime>
#include <optional>

// The time from one moment to a later one in calendar units: the whole years, then the months,
// days, hours, minutes and seconds left over. A patient's age is its years, months and days; a
// record's creation date stays open to changes while the hours part is 0.
struct CalendarDifference {
    int years = 0;
    int months = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // None when either moment is invalid or `end` lies before `start`. A month is counted from
    // a day to the same day of the next month, or to its last day when it has no such day
    // (31 January to 28 February is one month).
    static std::optional<CalendarDifference> between(const QDateTime& start, const QDateTime& end);
};
