/*
 * Turns day-first text into three numbers and then a calendar date, and writes dates back in the
 * same order.
 */
#include "patients/DayFirstDate.h"

#include <QStringList>

namespace DayFirstDate {

int leadingNumber(QStringView field)
{
    field = field.trimmed();
    qsizetype digits = 0;
    // Stopping at nine digits keeps the value at 999999999 or less, which fits an int. Only ASCII
    // digits count.
    while (digits < field.size() && digits < 9 && field.at(digits) >= u'0' && field.at(digits) <= u'9')
        ++digits;
    return digits == 0 ? 0 : field.left(digits).toInt();
}

Fields fields(const QString& text)
{
    const QList<QStringView> parts = QStringView(text).split(u'/');
    Fields read;
    read.day = parts.size() > 0 ? leadingNumber(parts.at(0)) : 0;
    read.month = parts.size() > 1 ? leadingNumber(parts.at(1)) : 0;
    read.year = parts.size() > 2 ? leadingNumber(parts.at(2)) : 0;
    return read;
}

QDate read(const QString& text)
{
    QString slashed = text;
    slashed.replace(QLatin1Char('-'), QLatin1Char('/'));
    // "1980-03-05" gives day 1980, month 3 and year 5, hence an invalid date.
    const Fields parts = fields(slashed);
    // QDate takes year 0 for 1 BC; a typed year 0 is no year.
    return parts.year < 1 ? QDate() : QDate(parts.year, parts.month, parts.day);
}

QString write(const QDate& date)
{
    // An invalid date is written as "0/0/0", which read turns back into an invalid date.
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

} // namespace DayFirstDate
