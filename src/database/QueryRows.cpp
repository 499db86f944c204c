/*
 * Runs one statement and copies all it yields into a QueryRows, so the result needs neither the
 * statement nor the connection afterwards. The steps are prepare, check the number of values,
 * bind, take the column names, then step row by row. A failure at any of them gives an outcome
 * other than Read and no rows.
 */
#include "database/QueryRows.h"

#include "database/EngineMessage.h"
#include "database/SqliteConnection.h"

#include <sqlcipher/sqlite3.h>

int QueryRows::columnIndex(const QString& name) const
{
    for (int column = 0; column < columns.size(); ++column) {
        if (columns.at(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QueryRows readRows(sqlite3* db, const QString& sql, const QVariantList& values)
{
    const auto started = std::chrono::steady_clock::now();
    QueryRows result;
    // Rows read before the error are dropped, so a failed or interrupted read never passes for a
    // short list.
    const auto fail = [&result, db](int code) {
        result.outcome = code == SQLITE_INTERRUPT ? QueryRows::Outcome::Interrupted : QueryRows::Outcome::Failed;
        result.errorMessage = EngineMessage::of(db, code);
        result.rows.clear();
        result.blobs.clear();
    };
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
        return result;
    }
    // SQLite accepts text holding only blanks or comments and gives no statement for it.
    if (!statement) {
        result.outcome = QueryRows::Outcome::Failed;
        result.errorMessage = QStringLiteral("La instrucción está vacía.");
        return result;
    }
    const int placeholders = sqlite3_bind_parameter_count(statement);
    if (placeholders != values.size()) {
        sqlite3_finalize(statement);
        result.outcome = QueryRows::Outcome::Failed;
        result.errorMessage =
            QStringLiteral("La instrucción lleva %1 valores y se dieron %2.").arg(placeholders).arg(values.size());
        return result;
    }
    // SQLite numbers placeholders from 1, so values.at(0) goes to placeholder 1. The first bind
    // that fails ends the loop.
    for (int i = 0; i < values.size() && code == SQLITE_OK; ++i)
        code = bindValue(statement, i + 1, values.at(i));
    if (code != SQLITE_OK) {
        fail(code);
        sqlite3_finalize(statement);
        return result;
    }
    const int columnCount = sqlite3_column_count(statement);
    for (int column = 0; column < columnCount; ++column)
        result.columns.append(QString::fromUtf8(sqlite3_column_name(statement, column)));
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(columnCount);
        for (int column = 0; column < columnCount; ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_BLOB) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                // rows.size() is the index this row gets once appended: a BLOB in column 1 of the
                // third row is kept under {2, 1}.
                result.blobs.insert({int(result.rows.size()), column}, QByteArray(bytes, sqlite3_column_bytes(statement, column)));
                row.append(QString());
                continue;
            }
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The length is asked after sqlite3_column_text, which may convert the value and so
            // change its size in bytes.
            row.append(value ? QString::fromUtf8(value, sqlite3_column_bytes(statement, column)) : QString());
        }
        result.rows.append(std::move(row));
    }
    if (code != SQLITE_DONE)
        fail(code);
    sqlite3_finalize(statement);
    result.took = std::chrono::steady_clock::now() - started;
    return result;
}
