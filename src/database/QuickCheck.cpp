/*
 * Runs SQLite's quick_check limited to one finding and reduces its answer to a short place or
 * message. Both a finding returned as a row and a check that itself stops on a damaged file count
 * as damage; any other error, such as a busy file, gives none.
 */
#include "database/QuickCheck.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlcipher/sqlite3.h>

namespace QuickCheck {

std::optional<QString> damage(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(statement);
    std::optional<QString> found;
    if (result == SQLITE_ROW) {
        // One finding, after the line that names the schema it was found in.
        QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("*** ")); });
        const QString finding = lines.value(0);
        if (!finding.isEmpty() && finding != QLatin1String("ok")) {
            // A finding such as "Page 21: never used" becomes "página 21"; one without a page
            // number is passed on as it is.
            static const QRegularExpression page(QStringLiteral("\\b[Pp]age (\\d+)"));
            const QRegularExpressionMatch where = page.match(finding);
            found = where.hasMatch() ? QStringLiteral("página %1").arg(where.captured(1)) : finding;
        }
    } else if ((result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB) {
        // The low byte is the primary result code, so extended codes count too: 267 & 0xff is 11,
        // SQLITE_CORRUPT.
        found = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    return found;
}

} // namespace QuickCheck
