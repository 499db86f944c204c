#include "widgets/AbbreviatedDate.h"

#include <QDate>
#include <QLocale>

namespace AbbreviatedDate {

QString fromStored(const QString& stored)
{
    const QDate date = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? QLocale().toString(date, QStringLiteral("d MMM yyyy")) : QString();
}

} // namespace AbbreviatedDate
