#include "database/KeyedFile.h"

#include <QStringList>
#include <sqlcipher/sqlite3.h>

namespace KeyedFile {

namespace {
QString messageOf(sqlite3* db, int result)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(result));
}
} // namespace

sqlite3* open(const QString& path, const QByteArray& key, Mode mode, QString* error)
{
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_key(db, key.constData(), int(key.size()));
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, "PRAGMA cipher = 'aes-128-cbc'", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
        return db;
    if (error)
        *error = messageOf(db, result);
    sqlite3_close_v2(db);
    return nullptr;
}

QStringList companionPaths(const QString& path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

} // namespace KeyedFile
