#include "widgets/AbbreviatedDate.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace AbbreviatedDate {

QString fromStored(const QString& stored)
{
    // A list shows the same few dates on many rows: each is formatted once.
    static QHash<QString, QString> formatted;
    const QString day = stored.left(10);
    if (const auto known = formatted.constFind(day); known != formatted.constEnd())
        return *known;
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    const QString text = date.isValid() ? QLocale().toString(date, QStringLiteral("d MMM yyyy")) : QString();
    if (formatted.size() > 4096)
        formatted.clear();
    formatted.insert(day, text);
    return text;
}

} // namespace AbbreviatedDate
