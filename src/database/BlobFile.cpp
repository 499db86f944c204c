/*
 * Loads a file into memory and passes its bytes to the database, turning each failure into a
 * message in *error, which is left untouched on success.
 */
#include "database/BlobFile.h"

#include "database/QelDatabase.h"

#include <QFile>
#include <QFileInfo>

namespace BlobFile {

bool store(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
           const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se puede leer el archivo %1: %2").arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    // readAll() returns what it got even when reading breaks off, so the error state is checked
    // separately; otherwise a truncated file would be stored.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("No se puede leer el archivo %1: %2").arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    if (bytes.isEmpty()) {
        *error = QStringLiteral("El archivo %1 está vacío; elige otro.").arg(QFileInfo(path).fileName());
        return false;
    }
    if (!database.WriteBlob(table, column, rowId, bytes)) {
        *error = database.ErrorMessage();
        return false;
    }
    return true;
}

} // namespace BlobFile
