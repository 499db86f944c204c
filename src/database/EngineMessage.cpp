#include "database/EngineMessage.h"

#include <QDir>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace EngineMessage {

QString of(sqlite3* db, int resultCode)
{
    const QString engine = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    const int primary = resultCode & 0xff;
    if (!db || (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB))
        return engine;
    const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    return QStringLiteral("el archivo de la base de datos %1 está dañado (%2). Para seguir, cierra la aplicación, pon "
                          "una copia de seguridad en su lugar con el nombre %3 y vuelve a abrirla.")
        .arg(QDir::toNativeSeparators(path), engine, QFileInfo(path).fileName());
}

} // namespace EngineMessage
