/*
 * Splits the stored text at its hyphens, takes each piece's leading number and lets QDate judge
 * whether they form a date. Both text forms rest on dateOf, dottedText by way of fields.
 */
#include "output/RecordDate.h"

#include <QDate>
#include <QStringList>

namespace RecordDate {

namespace {

// The whole number the field begins with, after any blanks; 0 when it begins with none.
int leadingNumber(const QString& field)
{
    int position = 0;
    while (position < field.size() && field.at(position) == QLatin1Char(' '))
        ++position;
    const int digitsStart = position;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0 to 9.
    while (position < field.size() && field.at(position).isDigit() && field.at(position).unicode() < 128)
        ++position;
    bool ok = false;
    // No digits, or too many for an int, give 0, which QDate rejects as year, month or day.
    const int number = field.mid(digitsStart, position - digitsStart).toInt(&ok);
    return ok ? number : 0;
}

QDate dateOf(const QString& stored)
{
    const QStringList fields = stored.split(QLatin1Char('-'));
    // A missing field reads as empty, hence 0; "05 10:30" gives 5.
    return QDate(leadingNumber(fields.value(0)), leadingNumber(fields.value(1)), leadingNumber(fields.value(2)));
}

} // namespace

QString slashText(const QString& stored)
{
    const QDate date = dateOf(stored);
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

Fields fields(const QString& stored)
{
    const QDate date = dateOf(stored);
    if (!date.isValid())
        return {};
    return {QString::number(date.day()), QString::number(date.month()), QString::number(date.year()).right(2)};
}

QString dottedText(const QString& stored)
{
    const Fields date = fields(stored);
    if (date.day.isEmpty())
        return QString();
    return date.day + QLatin1Char('.') + date.month + QLatin1Char('.') + date.shortYear;
}

} // namespace RecordDate
