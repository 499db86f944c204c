/*
 * Opens encrypted database files for work and inspects them without changing them. open() proves
 * the key of an existing file on a read-only connection, then opens the file for writing, keys it,
 * reads the schema and installs the folding LIKE; on success the handle passes to the caller.
 * tableNames() and verifyCopy() use the read-only connection alone and close it themselves. The
 * companion lists let open() tell the logs it caused from those already there.
 */
#include "database/KeyedFile.h"

#include "database/EngineMessage.h"
#include "database/FoldingLike.h"
#include "database/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlcipher/sqlite3.h>

namespace KeyedFile {

namespace {

QString messageOf(sqlite3* db, int result)
{
    // There is no handle when the engine could not even allocate one; the result code is then the
    // sole source of a message.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(result));
}

int applyKey(sqlite3* db, const QByteArray& key)
{
    // Setting the key checks nothing: it is put to use when a page is first read. A wrong key
    // therefore passes here, and each caller has to read something to find out. The cipher must
    // likewise be chosen before that first read.
    int result = sqlite3_key(db, key.constData(), int(key.size()));
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, "PRAGMA cipher = 'aes-128-cbc'", nullptr, nullptr, nullptr);
    return result;
}

// A read-only connection to the main file alone: "immutable" makes the engine take no locks and
// never open, replay or checkpoint a log, so nothing on disk can change through it.
sqlite3* openMainFileOnly(const QString& path, const QByteArray& key, QString* error, int* refusal = nullptr)
{
    // QUrl percent-encodes the path, so a "?" or "#" in a folder name does not end the file name
    // early and "immutable" stays the query's parameter.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (result == SQLITE_OK)
        result = applyKey(db, key);
    if (result == SQLITE_OK)
        return db;
    if (error)
        *error = messageOf(db, result);
    if (refusal)
        *refusal = result;
    // A failed open usually still yields a handle, which has to be closed; closing a null one does
    // nothing.
    sqlite3_close_v2(db);
    return nullptr;
}

// Reads the first page, which only decrypts with the right key; the engine's result.
int proveKey(const QString& path, const QByteArray& key, QString* error)
{
    int refusal = SQLITE_OK;
    sqlite3* db = openMainFileOnly(path, key, error, &refusal);
    if (!db)
        return refusal;
    const int result = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK && error)
        *error = messageOf(db, result);
    sqlite3_close_v2(db);
    return result;
}

} // namespace

sqlite3* open(const QString& path, const QByteArray& key, Mode mode, QString* error, int* refusal)
{
    // An existing file goes on only if its key is proved. A file to be created has nothing to
    // prove yet, so it starts from SQLITE_OK.
    int result = mode == Mode::OpenExisting ? proveKey(path, key, error) : SQLITE_OK;
    // A new file starts private; the engine gives its log and shared memory the file's mode.
    if (mode == Mode::Create && !PrivateFiles::createEmpty(path, error))
        result = SQLITE_CANTOPEN;
    sqlite3* db = nullptr;
    if (result == SQLITE_OK) {
        // Listed before the writing connection opens, since that connection may create a log.
        // Whatever is here already may hold committed data and must survive a failed attempt.
        const QStringList companionsBefore = existingCompanions(path);
        const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
        result = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
        if (result == SQLITE_OK)
            result = applyKey(db, key);
        // The first read through this connection, and so the point where a new file's key and an
        // existing file's log are put to the test.
        if (result == SQLITE_OK)
            result = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK)
            result = FoldingLike::install(db);
        if (result == SQLITE_OK)
            return db;
        if (error)
            *error = messageOf(db, result);
        // Only this connection can tell that a full disk caused an I/O error: handed on as such.
        if (EngineMessage::isDiskFull(db, result))
            result = SQLITE_FULL;
        // Closed after the message and the disk check, which both read the handle, and before the
        // companions are removed, as Windows refuses to delete files still open.
        sqlite3_close_v2(db);
        // A refused file is left as it was found: no log the attempt began stays beside it.
        for (const QString& companion : existingCompanions(path)) {
            if (!companionsBefore.contains(companion))
                QFile::remove(companion);
        }
    }
    if (refusal)
        *refusal = result;
    return nullptr;
}

// Names are appended to the list as rows arrive, so what it held before stays, and a read that
// fails midway leaves the names found so far. Callers should go by the result code.
int tableNames(const QString& path, const QByteArray& key, QStringList* names, QString* error)
{
    int result = SQLITE_OK;
    sqlite3* db = openMainFileOnly(path, key, error, &result);
    if (!db)
        return result;
    sqlite3_stmt* statement = nullptr;
    result = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
            names->append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        // SQLITE_DONE is the normal end of the rows; it becomes SQLITE_OK so that callers compare
        // with one success code.
        if (result == SQLITE_DONE)
            result = SQLITE_OK;
    }
    if (result != SQLITE_OK && error)
        *error = messageOf(db, result);
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return result;
}

bool verifyCopy(const QString& path, const QByteArray& key, QString* error)
{
    sqlite3* db = openMainFileOnly(path, key, error);
    if (!db)
        return false;
    sqlite3_stmt* statement = nullptr;
    // quick_check answers with the single row "ok", or with rows describing problems, so the first
    // row decides. It is faster than the full integrity_check because it does not compare index
    // contents with their tables.
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(statement);
    bool ok = false;
    if (result == SQLITE_ROW) {
        ok = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
        // A problem row is a successful step for the engine, which has no error message to give;
        // hence the fixed text here and the engine's words in the other branch.
        if (!ok && error)
            *error = QStringLiteral("la copia no pasó la revisión de integridad.");
    } else if (error) {
        *error = messageOf(db, result);
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return ok;
}

QStringList companionPaths(const QString& path)
{
    // The file itself comes first; existingCompanions() relies on that when it skips one entry.
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

QStringList existingCompanions(const QString& path)
{
    QStringList found;
    for (const QString& companion : companionPaths(path).mid(1)) {
        if (QFileInfo::exists(companion))
            found.append(companion);
    }
    return found;
}

} // namespace KeyedFile
