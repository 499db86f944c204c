#include "database/DatePeriod.h"

#include <gtest/gtest.h>

// The days a typed date names, as the stamps of its first day and of the day after its last.
TEST(DatePeriodTest, ATypedDateNamesADayAMonthOrAYear)
{
    const struct {
        const char* typed;
        bool read;
        const char* first;
        const char* after;
    } cases[] = {
        {"13/09/2022", true, "2022-09-13", "2022-09-14"},
        {" 5-3-2024 ", true, "2024-03-05", "2024-03-06"},
        {"29/02/2024", true, "2024-02-29", "2024-03-01"},
        {"31/12/2024", true, "2024-12-31", "2025-01-01"},
        {"09/2022", true, "2022-09-01", "2022-10-01"},
        {"12/2024", true, "2024-12-01", "2025-01-01"},
        {"2022", true, "2022-01-01", "2023-01-01"},
        {"13 sept 2022", true, "2022-09-13", "2022-09-14"}, // as the record lists show it
        {"13 Sep 2022", true, "2022-09-13", "2022-09-14"},
        {"MAR 2024", true, "2024-03-01", "2024-04-01"},
        {"29/02/2023", true, "", ""}, // shaped as a date, but no day of the calendar
        {"13/2022", true, "", ""},
        {"0000", true, "", ""},
        {"2022-09", false, "", ""}, // year first is no day-first date
        {"5/3/24", false, "", ""},
        {"abc 2022", false, "", ""},
        {"se 2022", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<DatePeriod> period = DatePeriod::read(QString::fromUtf8(c.typed));
        ASSERT_EQ(period.has_value(), c.read) << c.typed;
        if (!period)
            continue;
        EXPECT_EQ(period->first(), QLatin1String(c.first)) << c.typed;
        EXPECT_EQ(period->after(), QLatin1String(c.after)) << c.typed;
    }
}
