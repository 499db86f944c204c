/*
 * Turns a typed date into a period, and a period into the text bounds a search compares stamps
 * with. read() checks the shape alone and copies the numbers as typed; whether they exist in the
 * calendar is left to hasDays(), which first() and after() ask before they format anything.
 * stampStart() skips that question and pads the raw fields, so it gives text even for a period of
 * no days.
 */
#include "database/DatePeriod.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The month of a name as the record lists show it (AbbreviatedDate: "sept") or of its first three
// letters and more ("sep"), without regard to case or a final dot; 0 for no month's name.
int listedMonth(const QString& name)
{
    static const QLocale spanish(QLocale::Spanish, QLocale::Mexico);
    QString folded = name.toLower();
    if (folded.endsWith(QLatin1Char('.')))
        folded.chop(1);
    // Two letters would be ambiguous: "ma" begins both "mar" and "may", and the loop would settle
    // for the earlier month.
    if (folded.size() < 3)
        return 0;
    for (int month = 1; month <= 12; ++month) {
        // The typed name must be a beginning of the short name, not the reverse, so a full name
        // such as "septiembre" is longer than the short one and finds no month.
        if (spanish.monthName(month, QLocale::ShortFormat).toLower().startsWith(folded))
            return month;
    }
    return 0;
}

QString stamp(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

QDate firstDay(const DatePeriod& period)
{
    using Kind = DatePeriod::Kind;
    // Parts the kind lacks become 1, so "09/2022" starts on 2022-09-01. A month 13 or a 31
    // February gives an invalid QDate, which is what hasDays() tests.
    return QDate(period.year, period.kind == Kind::Year ? 1 : period.month, period.kind == Kind::Day ? period.day : 1);
}

} // namespace

std::optional<DatePeriod> DatePeriod::read(const QString& typed)
{
    const QString text = typed.trimmed();
    // The day group sits inside the month group, so a day cannot come without a month:
    // "13/09/2022" fills groups 1, 2 and 3, "09/2022" groups 2 and 3, "2022" group 3 alone.
    static const QRegularExpression dayFirst(QStringLiteral(R"(^(?:(?:(\d{1,2})[/-])?(\d{1,2})[/-])?(\d{4})$)"));
    if (const QRegularExpressionMatch match = dayFirst.match(text); match.hasMatch()) {
        DatePeriod period;
        period.year = match.captured(3).toInt();
        period.month = match.captured(2).toInt();
        period.day = match.captured(1).toInt();
        // The kind follows from which groups took part, not from their numbers: "00/09/2022" is a
        // day numbered 0, hence a period of no days, and not the month 09/2022. A group that took
        // no part reads as 0 through toInt().
        period.kind = match.hasCaptured(1) ? Kind::Day : match.hasCaptured(2) ? Kind::Month : Kind::Year;
        return period;
    }
    static const QRegularExpression listed(QStringLiteral(R"(^(?:(\d{1,2})\s+)?(\p{L}+\.?)\s+(\d{4})$)"));
    if (const QRegularExpressionMatch match = listed.match(text); match.hasMatch()) {
        const int month = listedMonth(match.captured(2));
        if (month == 0)
            return std::nullopt;
        DatePeriod period;
        period.year = match.captured(3).toInt();
        period.month = month;
        period.day = match.captured(1).toInt();
        period.kind = match.hasCaptured(1) ? Kind::Day : Kind::Month;
        return period;
    }
    return std::nullopt;
}

bool DatePeriod::hasDays() const
{
    // QDate takes year 0 for 1 BC; a typed year 0 is no year.
    return year >= 1 && firstDay(*this).isValid();
}

QString DatePeriod::first() const
{
    return hasDays() ? stamp(firstDay(*this)) : QString();
}

QString DatePeriod::after() const
{
    if (!hasDays())
        return {};
    const QDate start = firstDay(*this);
    switch (kind) {
    // The start is the first day of its month or year in the other two cases, so no step is
    // shortened by a month's length: December 2022 ends before 2023-01-01.
    case Kind::Day: return stamp(start.addDays(1));
    case Kind::Month: return stamp(start.addMonths(1));
    case Kind::Year: return stamp(start.addYears(1));
    }
    return {};
}

QString DatePeriod::stampStart() const
{
    const auto twoDigits = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
    // Zero padding keeps the text aligned with the stored stamps: month 9 must read "09" to be the
    // start of "2022-09-13".
    QString start = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    if (kind != Kind::Year)
        start += QLatin1Char('-') + twoDigits(month);
    if (kind == Kind::Day)
        start += QLatin1Char('-') + twoDigits(day);
    return start;
}
