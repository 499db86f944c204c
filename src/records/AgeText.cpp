/*
 * Turns a typed day/month/year text into an age in Spanish words by parsing its three fields and
 * taking the calendar difference up to a given moment.
 */
#include "records/AgeText.h"

#include "app/CalendarDifference.h"

#include <QStringList>

namespace AgeText {

namespace {

// The whole number a field begins with; 0 when it begins with none.
int leadingNumber(const QString& field)
{
    const QString trimmed = field.trimmed();
    int digits = 0;
    // Stopping at nine digits keeps the number within an int.
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit())
        ++digits;
    return trimmed.left(digits).toInt();
}

QString part(int value, const char* one, const char* many)
{
    return QString::number(value) + QString::fromUtf8(value == 1 ? one : many);
}

} // namespace

QString Edad(const QString& nacimiento, const QDateTime& now)
{
    QString text = nacimiento;
    const QStringList fields = text.replace(QLatin1Char('-'), QLatin1Char('/')).split(QLatin1Char('/'));
    // A missing field reads as 0, which no valid date has, so "12/05" yields an empty age. Text
    // after the year's digits is ignored: "2001 aprox" gives 2001.
    const QDate birth(leadingNumber(fields.value(2)), leadingNumber(fields.value(1)), leadingNumber(fields.value(0)));
    if (!birth.isValid())
        return {};
    const std::optional<CalendarDifference> age = CalendarDifference::between(QDateTime(birth, QTime(0, 0)), now);
    if (!age)
        return {};
    return part(age->years, " año ", " años ") + part(age->months, " mes ", " meses ")
        + part(age->days, " día ", " días ");
}

} // namespace AgeText
