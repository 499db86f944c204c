#pragma once

#include <QString>

class QDate;

// Record dates as the record lists show them: day, short month name and year, in Spanish
// whatever the system's language ("17 dic 2026").
namespace AbbreviatedDate {

// `date` in that form; an invalid date shows as the empty text.
QString fromDate(const QDate& date);

// `stored` is a record date "YYYY-MM-DD" (anything after the tenth character is ignored); a text
// that names no real date shows as the empty text.
QString fromStored(const QString& stored);

} // namespace AbbreviatedDate
