/*
 * Moves whole files between disk and BLOB cells and makes the names that copies are written under.
 * Functions that can fail return an optional message, so callers treat a filled result as the
 * failure and an empty one as success. An export first reads the cell to its end into memory with
 * readStored and only then opens the target in writeWhole. For a copy's name, lastComponent cleans
 * the stored text, copyName settles the suffix and fittedName cuts the length.
 */
#include "history/AttachmentFile.h"

#include "database/QelDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextBoundaryFinder>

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
    // readAll returns whatever it got before an error, so only this check keeps a truncated file
    // from replacing the stored one.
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
        // The buffer already has its full length, and each piece lands right after the bytes read
        // so far.
        filled += reader->ReadInto(bytes->data() + filled, QelDatabase::BlobPieceSize);
        // A partial copy would look like the document while missing its end.
        if (reader->ReadError()) {
            bytes->clear();
            return messages.readError;
        }
    }
    return std::nullopt;
}

namespace {

// The marks that change the direction text is shown in: left-to-right, right-to-left and Arabic
// letter marks, embeddings, overrides and isolates.
bool changesDirection(char32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

QString lastComponent(QString name)
{
    // With both separators made alike, `C:\scans\a.pdf` gives `a.pdf`. A name that ends in a
    // separator gives an empty string, which copyName replaces.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    QString plain;
    plain.reserve(name.size());
    // By code point, so that invisible characters beyond the first plane (tags) are seen too.
    for (const char32_t code : name.toUcs4()) {
        const QChar::Category category = QChar::category(code);
        // Direction marks belong to Other_Format as well, so they must be tested here first: the
        // branch below would drop them without leaving a `_`.
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || changesDirection(code))
            plain.append(QLatin1Char('_'));
        else if (category != QChar::Other_Format)
            plain.append(QString::fromUcs4(&code, 1));
    }
    // A name starting with a dot is a hidden file (".bashrc"): a copy is always seen.
    while (plain.startsWith(QLatin1Char('.')))
        plain.remove(0, 1);
    // Dots are stripped after the invisible characters are gone, so a dot behind a zero-width
    // space is caught too. A name of dots alone ends up empty.
    return plain;
}

QString fittedName(const QString& base, const QString& tail)
{
    // The limit counts bytes, not characters: a tail of `.pdf` leaves 251 bytes for the base, and
    // an `ñ` uses two of them.
    const qsizetype room = LongestFileName - tail.toUtf8().size();
    qsizetype kept = 0;
    qsizetype bytes = 0;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, base);
    // Going by grapheme keeps a combining accent with its letter. toNextBoundary gives -1 at the
    // end of the text, which ends the loop.
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        bytes += QStringView(base).sliced(kept, next - kept).toUtf8().size();
        if (bytes > room)
            break;
        // Moves on only once the character has fitted, so the cut below falls on a character
        // boundary.
        kept = next;
    }
    return base.left(kept) + tail;
}

QString copyName(const QString& storedName, const QStringList& suffixes)
{
    QString name = lastComponent(storedName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("documento");
    const QFileInfo info(name);
    // With `pdf` in the list, `informe.v2.PDF` keeps its suffix as written and only `informe.v2`
    // may be shortened.
    if (suffixes.contains(info.suffix(), Qt::CaseInsensitive))
        return fittedName(info.completeBaseName(), QLatin1Char('.') + info.suffix());
    // `notes.sh` with `pdf` first in the list becomes `notes.sh.pdf`. The list must not be empty,
    // since first() needs an element.
    return fittedName(name, QLatin1Char('.') + suffixes.first());
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // commit() is what puts the new content in place. If opening or writing fails it is not
    // reached, and QSaveFile discards its temporary file and leaves the old one alone.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        return QStringLiteral("Error: ") + file.errorString();
    return std::nullopt;
}

std::optional<QString> writePrivateCopy(const QString& path, const QByteArray& bytes)
{
    // Named apart from `path`, which may already be as long as a name can be.
    QTemporaryFile file(QFileInfo(path).dir().filePath(QStringLiteral(".copy-XXXXXX")));
    // std::rename moves the file without this object knowing, so automatic removal is off and the
    // failure path removes the file itself.
    file.setAutoRemove(false);
    const bool written = file.open() && file.write(bytes) == bytes.size() && file.flush();
    // Taken before close(), which resets the error text.
    const QString reason = file.errorString();
    file.close();
    // The temporary file lies in the target's folder, so the rename stays within one file system,
    // and the permissions it was created with go along.
    if (written && std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        return std::nullopt;
    // errno is read before QFile::remove, which could change it.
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
