/*
 * Checks how CalendarDifference::between() splits the time between two moments into days, hours
 * and minutes, and that it gives no value for an end before the start or for an invalid start.
 */
#include "app/CalendarDifference.h"

#include <gtest/gtest.h>

TEST(CalendarDifferenceTest, HoursPartOfTheTimeSinceAMoment)
{
    const QDateTime start(QDate(2026, 3, 10), QTime(9, 0));
    struct Case {
        QDateTime end;
        int days;
        int hours;
        int minutes;
    };
    // Each part is what the larger ones leave over: 70 minutes are 1 hour and 10 minutes, and one
    // minute short of a day is still 0 days.
    const Case cases[] = {
        {start.addSecs(30 * 60), 0, 0, 30},
        {start.addSecs(70 * 60), 0, 1, 10},
        {start.addSecs(2 * 3600), 0, 2, 0},
        {start.addDays(1).addSecs(20 * 60), 1, 0, 20},
        {start.addDays(3).addSecs(15 * 60), 3, 0, 15},
        {start.addSecs(23 * 3600 + 59 * 60), 0, 23, 59},
    };
    for (const Case& c : cases) {
        const std::optional<CalendarDifference> difference = CalendarDifference::between(start, c.end);
        ASSERT_TRUE(difference.has_value());
        EXPECT_EQ(difference->days, c.days) << c.end.toString().toStdString();
        EXPECT_EQ(difference->hours, c.hours) << c.end.toString().toStdString();
        EXPECT_EQ(difference->minutes, c.minutes) << c.end.toString().toStdString();
    }
    EXPECT_FALSE(CalendarDifference::between(start, start.addSecs(-1)).has_value());
    EXPECT_FALSE(CalendarDifference::between(QDateTime(), start).has_value());
}
