#include "widgets/AbbreviatedDate.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace AbbreviatedDate {

QString fromDate(const QDate& date)
{
    // The interface is Spanish: the system's language does not change the month names.
    static const QLocale spanish(QLocale::Spanish, QLocale::Mexico);
    return date.isValid() ? spanish.toString(date, QStringLiteral("d MMM yyyy")) : QString();
}

QString fromStored(const QString& stored)
{
    // A list shows the same few dates on many rows: each is formatted once.
    static QHash<QString, QString> formatted;
    const QString day = stored.left(10);
    if (const auto known = formatted.constFind(day); known != formatted.constEnd())
        return *known;
    const QString text = fromDate(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")));
    if (formatted.size() > 4096)
        formatted.clear();
    formatted.insert(day, text);
    return text;
}

} // namespace AbbreviatedDate
