/*
 * Turns a failed SQLite call into text for the user. of() tries the known causes in order, a full
 * disk, a lock, a damaged file, and falls back on the engine's own message. Given a connection, it
 * reads the message and the system error from it, so it must be asked before another call on that
 * connection replaces them.
 */
#include "database/EngineMessage.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sqlcipher/sqlite3.h>

namespace EngineMessage {

namespace {

QString fileOf(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_db_filename(db, "main"));
}

} // namespace

QString of(sqlite3* db, int resultCode)
{
    const QString engine = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    if (!db)
        return engine;
    // Tested before the primary codes, since a full disk can arrive as an I/O error, which would
    // otherwise end in the engine's plain words.
    if (isDiskFull(db, resultCode))
        return diskFull(fileOf(db));
    // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_BUSY)
        return QStringLiteral("Otro programa está usando el archivo del consultorio y no lo dejó a tiempo; no se guardó. "
                              "Vuelve a intentarlo cuando lo deje.");
    if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB)
        return engine;
    return damaged(db, engine);
}

QString damaged(sqlite3* db, const QString& finding)
{
    const QString path = fileOf(db);
    // One arg() call fills all three places in a single pass, so a "%2" within the path is not
    // taken for a placeholder.
    return QStringLiteral("el archivo de la base de datos %1 está dañado (%2). Para seguir, cierra la aplicación, pon "
                          "una copia de seguridad en su lugar con el nombre %3 y vuelve a abrirla.")
        .arg(QDir::toNativeSeparators(path), finding, QFileInfo(path).fileName());
}

QString diskFull(const QString& path)
{
    return QStringLiteral("no se pudo escribir en el archivo de la base de datos %1: el disco está lleno. Libera espacio "
                          "en ese disco y vuelve a intentarlo.")
        .arg(QDir::toNativeSeparators(path));
}

bool isDiskFull(sqlite3* db, int resultCode)
{
    if ((resultCode & 0xff) == SQLITE_FULL)
        return true;
    if (!db || (resultCode & 0xff) != SQLITE_IOERR)
        return false;
    // The shared memory grows by writing into its file, which in practice only a full disk refuses.
    if (sqlite3_extended_errcode(db) == SQLITE_IOERR_SHMSIZE)
        return true;
    // The engine reports such a write as a general I/O error; the errno saved on the connection
    // tells lack of space or quota from other causes.
    const int cause = sqlite3_system_errno(db);
    return cause == ENOSPC || cause == EDQUOT;
}

} // namespace EngineMessage
