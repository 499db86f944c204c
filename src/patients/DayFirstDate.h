#pragma once

#include <QDate>
#include <QString>

// Dates typed day first on the forms and stored as typed: "5/3/1980", "05/03/1980".
namespace DayFirstDate {

struct Fields {
    int day = 0;
    int month = 0;
    int year = 0;
};

// The number a date field begins with, after leading blanks; 0 when it begins with no digit.
int leadingNumber(QStringView field);

// The first three "/"-separated fields as day, month and year, each read from its leading
// digits; a missing field, or one that does not start with a digit, reads 0.
Fields fields(const QString& text);

// The calendar date the text names, reading "-" like "/"; an invalid date when the fields name
// no date ("31/02/2020", "-", an empty text).
QDate read(const QString& text);

// The stored form: day, month and year without leading zeros ("5/3/1980").
QString write(const QDate& date);

} // namespace DayFirstDate
