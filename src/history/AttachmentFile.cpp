#include "history/AttachmentFile.h"

#include "database/QelDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

ExportMessages slotMessages()
{
    return {QStringLiteral("Este registro no tiene documentos."), QStringLiteral("Error al abrir el documento.")};
}

QString noApplicationMessage()
{
    return QStringLiteral("Ninguna aplicación pudo abrir el documento.");
}

QString notOpenedMessage(const QString& writtenPath)
{
    return QStringLiteral("El archivo se guardó en \"%1\", pero ninguna aplicación pudo abrirlo.")
        .arg(QDir::toNativeSeparators(writtenPath));
}

std::optional<QString> readStored(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
                                  const ExportMessages& messages, QByteArray* bytes)
{
    std::unique_ptr<BlobReader> reader = database.OpenBlob(table, column, rowId);
    if (!reader)
        return messages.noData;
    // Piece by piece into one buffer of the value's length.
    bytes->resize(reader->Length());
    qsizetype filled = 0;
    while (!reader->EndOfData()) {
        filled += reader->ReadInto(bytes->data() + filled, QelDatabase::BlobPieceSize);
        // A partial copy would look like the document while missing its end.
        if (reader->ReadError()) {
            bytes->clear();
            return messages.readError;
        }
    }
    return std::nullopt;
}

QString lastComponent(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    for (QChar& character : name) {
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char('_');
    }
    return name;
}

QString copyName(const QString& storedName, const QStringList& suffixes)
{
    QString name = lastComponent(storedName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("documento");
    if (!suffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
        name += QLatin1Char('.') + suffixes.first();
    return name;
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        return QStringLiteral("Error: ") + file.errorString();
    return std::nullopt;
}

std::optional<QString> writePrivateCopy(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    const bool written = file.open() && file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (written && std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        return std::nullopt;
    const QString failure = written ? QString::fromLocal8Bit(std::strerror(errno)) : reason;
    QFile::remove(file.fileName());
    return QStringLiteral("Error: ") + failure;
}

std::optional<QString> exportFile(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
                                  const QString& path, const ExportMessages& messages)
{
    QByteArray bytes;
    if (std::optional<QString> failure = readStored(database, table, column, rowId, messages, &bytes))
        return failure;
    return writeWhole(path, bytes);
}

} // namespace AttachmentFile
