#pragma once

#include <QString>

// The record date of a printout, from the text a page keeps ("2024-03-05", also with a time
// after it): day/month/year without leading zeros, "5/3/2024". Each of the three "-"-separated
// fields counts by its leading number. A text that names no calendar date (empty, a field
// missing, "2024-02-30") gives the empty text: a printout never shows a date nobody entered.
namespace RecordDate {

QString slashText(const QString& stored);

} // namespace RecordDate
