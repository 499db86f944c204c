#pragma once

#include <QDateTime>
#include <QString>

// The creation moment of a note as ne_fecha stores it ("YYYY-MM-DD HH:MM:SS", or a date alone in
// older rows), read leniently: year, month and day are the numbers at the start of the text's
// "-" separated pieces, and a time follows the date when there is one.
namespace NoteDate {

// Invalid when the text names no real date: nothing is ever invented for it.
QDateTime created(const QString& stored);
// The date as the note list shows it: day, abbreviated month name and year in the user's
// language ("5 mar 2024"); empty when the text names no real date.
QString listText(const QString& stored);

} // namespace NoteDate
