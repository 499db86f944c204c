#pragma once

#include <QString>

// The record date of a printout, from the text a page keeps ("2024-03-05", also with a time
// after it): day/month/year without leading zeros, "5/3/2024". Each of the three "-"-separated
// fields counts by its leading number. A text that names no calendar date (empty, a field
// missing, "2024-02-30") gives the empty text: a printout never shows a date nobody entered.
namespace RecordDate {

QString slashText(const QString& stored);

// The same date as day, month and the year's last two digits, each without leading zeros but
// the year's ("5", "3", "24"; 2007 gives "07"); three empty texts when it names no date.
struct Fields {
    QString day;
    QString month;
    QString shortYear;
};
Fields fields(const QString& stored);

// "5.3.24"; empty when it names no date.
QString dottedText(const QString& stored);

} // namespace RecordDate
