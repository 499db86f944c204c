/*
 * Checks both results of PAEDAD: the age text it returns and the years-only text it leaves in the
 * shared Variables::pedad2, which each test therefore sets before calling.
 */
#include "PatientPageTest.h"

#include "app/Variables.h"

// The clock stands at 2026-03-15 10:30.

TEST_F(PatientPageTest, AgeTextCountsYearsMonthsAndDaysToNow)
{
    struct Case {
        QDate birth;
        QString age;
        // Keeps the plural even for one year, unlike age: "1 años" beside "1 año".
        QString years;
    };
    // From 1990-12-31, 35 years reach 2025-12-31, 2 months reach 2026-02-28, and 15 days remain.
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
        // Without this, a value left by the previous case could pass for a fresh one.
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
    // Passed as plain numbers because an invalid QDate would not keep 31 February.
    EXPECT_EQ(page().PAEDAD(2020, 2, 31), QString());
    EXPECT_EQ(Variables::pedad2, QStringLiteral("7 años")) << "the previous patient's years stay";
}
