/*
 * Turns a stored date text into a moment or a display text; both public functions take the day
 * from calendarDay, so they agree on which texts name a real date.
 */
#include "notes/NoteDate.h"

#include "widgets/AbbreviatedDate.h"

#include <QRegularExpression>

namespace NoteDate {

namespace {

// The digits at the start of a piece, 0 when it starts with none.
int leadingNumber(QStringView piece)
{
    int digits = 0;
    // Stops at nine digits, since every nine-digit number fits an int.
    while (digits < piece.size() && digits < 9 && piece.at(digits).isDigit())
        ++digits;
    return digits == 0 ? 0 : piece.left(digits).toInt();
}

QDate calendarDay(const QString& stored)
{
    const QList<QStringView> pieces = QStringView(stored).trimmed().split(u'-');
    if (pieces.size() < 3)
        return {};
    // In "2024-03-05 14:30:00" the third piece is "05 14:30:00" and reads as 5; a piece without a
    // leading number gives 0, which makes the date invalid.
    return QDate(leadingNumber(pieces[0]), leadingNumber(pieces[1]), leadingNumber(pieces[2]));
}

} // namespace

QDateTime created(const QString& stored)
{
    const QDate day = calendarDay(stored);
    if (!day.isValid())
        return {};
    static const QRegularExpression timeOfDay(QStringLiteral(R"(^\s*\d+-\d+-\d+[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)"));
    const QRegularExpressionMatch match = timeOfDay.match(stored);
    const QTime time = match.hasMatch()
                           ? QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                           : QTime(0, 0);
    // An hour such as 25 matches the pattern but gives an invalid time, so the day is kept with
    // midnight.
    return QDateTime(day, time.isValid() ? time : QTime(0, 0));
}

QString listText(const QString& stored)
{
    const QDate day = calendarDay(stored);
    return AbbreviatedDate::fromDate(day);
}

} // namespace NoteDate
