#pragma once

#include <QString>

// Record dates as the record lists show them: day, short month name and year in the user's
// language ("5 mar 2024").
namespace AbbreviatedDate {

// `stored` is a record date "YYYY-MM-DD" (anything after the tenth character is ignored); a text
// that names no real date shows as the empty text.
QString fromStored(const QString& stored);

} // namespace AbbreviatedDate
