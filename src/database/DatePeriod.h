#pragma once

#include <QString>

#include <optional>

// A date typed day first, whole or in part, read as the days it names: a day ("13/09/2022"), a
// month ("09/2022") or a year ("2022"). "-" reads like "/", and a date written as the record
// lists show it ("13 sep 2022", "sep 2022") reads too.
//
// The stored stamps ("YYYY-MM-DD", or with the time after a space) of those days sort from
// first() up to, not including, after(): a search compares the stamp column itself with the two,
// so it walks the column's index for a year as it does for a day.
struct DatePeriod {
    enum class Kind { Day, Month, Year };

    Kind kind = Kind::Day;
    int day = 0;   // 0 unless a day
    int month = 0; // 0 for a year
    int year = 0;

    // What a text names, when it is shaped as a whole or partial date; nothing otherwise. A
    // shape whose fields name no calendar day ("31/02/2022", "13/2022") is a period of no days.
    static std::optional<DatePeriod> read(const QString& typed);

    // Whether the fields name a real day, month or year.
    bool hasDays() const;
    // The first day's stamp, and the day after the last one's; both empty for a period of no days,
    // which no stamp lies within.
    QString first() const;
    QString after() const;
    // The typed fields as the start of a stamp, year first: "2022", "2022-09", "2022-09-13";
    // fields that name no day stay as typed ("2022-02-31"), so the text starts no stored stamp.
    QString stampStart() const;
};
