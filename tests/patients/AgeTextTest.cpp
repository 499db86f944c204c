#include "PatientPageTest.h"

#include "app/Variables.h"
#include "patients/CalendarDifference.h"

// The clock stands at 2026-03-15 10:30.

TEST_F(PatientPageTest, AgeTextCountsYearsMonthsAndDaysToNow)
{
    struct Case {
        QDate birth;
        QString age;
        QString years;
    };
    const Case cases[] = {
        {{2026, 3, 15}, "0 años 0 meses 0 días ", "0 años"},
        {{2025, 2, 14}, "1 año 1 mes 1 día ", "1 años"},
        {{2024, 3, 14}, "2 años 0 meses 1 día ", "2 años"},
        {{1980, 3, 5}, "46 años 0 meses 10 días ", "46 años"},
        {{1990, 12, 31}, "35 años 2 meses 15 días ", "35 años"},
        // a month runs to the same day of the next month, or to its last day
        {{2026, 1, 31}, "0 años 1 mes 15 días ", "0 años"},
        {{2024, 2, 29}, "2 años 0 meses 15 días ", "2 años"},
    };
    for (const Case& c : cases) {
        Variables::pedad2.clear();
        EXPECT_EQ(page().PAEDAD(c.birth.year(), c.birth.month(), c.birth.day()), c.age) << c.birth.toString().toStdString();
        EXPECT_EQ(Variables::pedad2, c.years) << c.birth.toString().toStdString();
    }
}

TEST_F(PatientPageTest, AgeTextIsEmptyForABirthDateThatCannotBeAnAge)
{
    Variables::pedad2 = QStringLiteral("7 años");
    for (const QDate& birth : {QDate(2026, 3, 16), QDate(2030, 1, 1)})
        EXPECT_EQ(page().PAEDAD(birth.year(), birth.month(), birth.day()), QString());
    EXPECT_EQ(page().PAEDAD(2020, 2, 31), QString());
    EXPECT_EQ(Variables::pedad2, QStringLiteral("7 años")) << "the previous patient's years stay";
}

TEST(CalendarDifferenceTest, HoursPartOfTheTimeSinceAMoment)
{
    const QDateTime start(QDate(2026, 3, 10), QTime(9, 0));
    struct Case {
        QDateTime end;
        int days;
        int hours;
        int minutes;
    };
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
