#include "history/AttachmentFile.h"

#include "database/QelDatabase.h"

#include <QFile>
#include <QSaveFile>

namespace AttachmentFile {

std::optional<QString> importFile(QelDatabase& database, const QString& column, qint64 rowId, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Error: ") + file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Error: ") + file.errorString();
    if (!database.WriteBlob(QStringLiteral("paciente"), column, rowId, bytes))
        return QStringLiteral("Error writing to BLOB.");
    return std::nullopt;
}

ExportMessages attachmentMessages()
{
    return {QStringLiteral("This BLOB column has no data."), QStringLiteral("Error reading from BLOB.")};
}

std::optional<QString> exportFile(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
                                  const QString& path, const ExportMessages& messages)
{
    std::unique_ptr<BlobReader> reader = database.OpenBlob(table, column, rowId);
    if (!reader)
        return messages.noData;
    QByteArray bytes;
    while (!reader->EndOfData()) {
        bytes.append(reader->Read(QelDatabase::BlobPieceSize));
        // A partial copy would look like the document while missing its end.
        if (reader->ReadError())
            return messages.readError;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Error: ") + file.errorString();
    return std::nullopt;
}

} // namespace AttachmentFile
