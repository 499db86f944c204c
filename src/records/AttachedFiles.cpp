/*
 * Stores, lists, shows, exports and deletes a patient's files through the `archivos` table. PDFs
 * and photos go into the row itself as compressed content plus a thumbnail, while a video is
 * copied to a folder and the row keeps only the copy's name. Both attach paths end in insertRow(),
 * and failures come back as an Outcome whose message the caller shows. Decoded thumbnails sit in
 * one cache shared by the whole process, which insertRow() and remove() keep in step with the
 * rows.
 */
#include "records/AttachedFiles.h"

#include "app/App.h"
#include "database/PrivateFiles.h"
#include "history/AttachmentFile.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/PictureDecoder.h"
#include "platform/PictureReader.h"
#include "records/Zlib.h"

#include <QBuffer>
#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AttachedFiles {

namespace {

const QString OpenFailure = QStringLiteral("Error al abrir el documento.");
constexpr QSize ThumbnailBox(400, 400);

// Decoded thumbnails by row id; a row id freed by a delete is forgotten with it.
QCache<qint64, QImage>& thumbnails()
{
    // The limit counts bytes, 64 MiB in all, because thumbnail() gives each picture's byte size as
    // its cost.
    static QCache<qint64, QImage> cache(64 * 1024 * 1024);
    return cache;
}

QString today()
{
    return platform::clock().now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

// `name` in `folder`, or "name (2).ext", "name (3).ext" … when it is taken.
QString freePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(name);
    const QFileInfo info(name);
    // Only the last suffix is split off, so a taken "a.tar.gz" becomes "a.tar (2).gz".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(AttachmentFile::fittedName(base, QStringLiteral(" (%1)%2").arg(n).arg(suffix)));
    return candidate;
}

Outcome insertRow(const DatabaseRecord& record)
{
    QelDatabase& db = app().QelDB;
    if (!db.InsertRecord(QStringLiteral("archivos"), record))
        return {db.ErrorMessage(), 0};
    const qint64 id = db.LastRowID();
    // The database may give a new row the id of a deleted one; without this the old row's picture
    // could show for the new file.
    thumbnails().remove(id);
    return {QString(), id};
}

} // namespace

QString videosFolder()
{
    return QDir(platform::folders().documents()).filePath(QStringLiteral("SanvoraVideos"));
}

void ensureVideosFolder()
{
    PrivateFiles::makeFolder(videosFolder());
}

std::optional<QList<Entry>> list(const QString& patientId, int kind)
{
    std::optional<RecordSet> rows = app().QelDB.SQLSelect(
        QStringLiteral("SELECT ID, nombre, creacion FROM archivos WHERE paciente_ID = ? AND tipo = ? ORDER BY ID ASC"),
        {patientId, QString::number(kind)});
    // A failed query stays distinct from a patient without files, who gets an empty list.
    if (!rows)
        return std::nullopt;
    QList<Entry> entries;
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
        entries.append({rows->Integer(QStringLiteral("ID")), rows->Text(QStringLiteral("nombre")),
                        rows->Text(QStringLiteral("creacion"))});
    }
    rows->Close();
    return entries;
}

QImage ResizePicture(const QImage& picture, int width, int height)
{
    // Both sides must fit for the picture to pass unchanged. Otherwise the tighter side sets the
    // scale: 800 x 600 in a 400 x 400 box becomes 400 x 300.
    if (picture.width() <= width && picture.height() <= height)
        return picture;
    return picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Outcome attach(const QString& patientId, int kind, const QString& path)
{
    const QString shownName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("No se puede leer el archivo \"%1\".").arg(shownName), 0};
    const QByteArray content = file.readAll();
    // readAll() returns whatever it got before a read error, so without this test a truncated file
    // could be stored as if complete.
    if (file.error() != QFileDevice::NoError)
        return {QStringLiteral("No se puede leer el archivo \"%1\".").arg(shownName), 0};
    file.close();

    // The size refusal comes before any decoding, so an oversized picture gets its own message and
    // not the general one below.
    if (platform::PictureReader(content).refusal() == platform::PictureReader::Refusal::TooLarge)
        return {platform::PictureReader::tooLargeMessage({shownName}), 0};
    // Only the thumbnail is kept decoded, so the file is never decoded larger than it.
    const QImage picture = platform::PictureDecoder::decodeReducedWithin(content, ThumbnailBox);
    if (picture.isNull())
        return {QStringLiteral("No se puede abrir el archivo \"%1\" como imagen.").arg(shownName), 0};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency, hence the conversion to RGB32 before saving.
    ResizePicture(picture.convertToFormat(QImage::Format_RGB32), ThumbnailBox.width(), ThumbnailBox.height()).save(&buffer, "JPEG", 100);

    DatabaseRecord record;
    record.Column(QStringLiteral("creacion"), today());
    record.Column(QStringLiteral("paciente_ID"), patientId);
    record.Column(QStringLiteral("nombre"), shownName);
    // The row keeps the file's original bytes, compressed without loss; only the thumbnail is
    // re-encoded.
    record.Column(QStringLiteral("archivo"), Zlib::compress(content));
    record.Column(QStringLiteral("tipo"), QString::number(kind));
    record.Column(QStringLiteral("miniatura"), Zlib::compress(jpeg));
    return insertRow(record);
}

Outcome attachVideo(const QString& patientId, const QString& path)
{
    ensureVideosFolder();
    // The name is reduced to a plain last component before it becomes a path; if nothing is left
    // of it, the copy is called "video".
    const QString name = AttachmentFile::lastComponent(QFileInfo(path).fileName());
    const QString copy = freePath(videosFolder(), name.isEmpty() ? QStringLiteral("video") : name);
    // The copy is the practice's: the user's alone and never a program, whatever the source's mode.
    QString reason;
    if (!PrivateFiles::copyFile(path, copy, &reason))
        return {QStringLiteral("No se puede copiar el video \"%1\" en la carpeta SanvoraVideos (%2).")
                    .arg(QFileInfo(path).fileName(), reason),
                0};
    DatabaseRecord record;
    record.Column(QStringLiteral("creacion"), today());
    record.Column(QStringLiteral("paciente_ID"), patientId);
    // The row records the copy's name, which can differ from the source's: a second "eco.mp4" is
    // stored as "eco (2).mp4". Playing and deleting both find the file by this name.
    record.Column(QStringLiteral("nombre"), QFileInfo(copy).fileName());
    record.Column(QStringLiteral("tipo"), QString::number(Video));
    const Outcome outcome = insertRow(record);
    // A copy that no row names would only take room.
    if (!outcome.ok())
        QFile::remove(copy);
    return outcome;
}

std::optional<QString> name(qint64 id)
{
    std::optional<RecordSet> row
        = app().QelDB.SQLSelect(QStringLiteral("SELECT nombre FROM archivos WHERE ID = ?"), {id});
    if (!row || row->AfterLastRow())
        return std::nullopt;
    return row->Text(QStringLiteral("nombre"));
}

QImage thumbnail(qint64 id)
{
    // A hit needs no query and no decoding.
    if (const QImage* cached = thumbnails().object(id))
        return *cached;
    std::optional<RecordSet> row
        = app().QelDB.SQLSelect(QStringLiteral("SELECT miniatura FROM archivos WHERE ID = ?"), {id});
    if (!row || row->AfterLastRow())
        return {};
    const std::optional<QByteArray> jpeg = Zlib::inflate(row->Bytes(QStringLiteral("miniatura")));
    row->Close();
    if (!jpeg)
        return {};
    QImage picture = QImage::fromData(*jpeg, "JPEG");
    // The cache owns its own QImage and may drop it at once if it costs too much, so the caller
    // gets the separate `picture`. Null pictures are not kept, which means a failed decode is
    // tried again next time.
    if (!picture.isNull())
        thumbnails().insert(id, new QImage(picture), int(std::min<qsizetype>(picture.sizeInBytes(), INT_MAX)));
    return picture;
}

Outcome exportToDesktop(qint64 id, Kind kind, QString* writtenPath)
{
    std::optional<RecordSet> row
        = app().QelDB.SQLSelect(QStringLiteral("SELECT nombre, archivo FROM archivos WHERE ID = ?"), {id});
    if (!row)
        return {QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage(), 0};
    if (row->AfterLastRow())
        return {OpenFailure, 0};
    const QStringList suffixes
        = kind == Photo ? platform::PictureDecoder::pictureSuffixes() : QStringList{QStringLiteral("pdf")};
    const QString fileName = AttachmentFile::copyName(row->Text(QStringLiteral("nombre")), suffixes);
    const QByteArray stream = row->Bytes(QStringLiteral("archivo"));
    row->Close();

    const QString path = freePath(platform::folders().desktop(), fileName);
    QFile out(path);
    // NewOnly makes the open fail if a file took this name after freePath() looked, so nothing on
    // the Desktop is overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {QStringLiteral("No se puede guardar \"%1\".").arg(path), 0};
    const bool whole = Zlib::inflateTo(stream, out);
    // Buffered data may fail to reach the disk only at the flush, so the error is read after it.
    const bool written = out.flush() && out.error() == QFileDevice::NoError;
    out.close();
    // A partial export is removed. The message then tells stored content that could not be
    // inflated from a file that could not be written.
    if (!whole || !written) {
        out.remove();
        return {whole ? QStringLiteral("No se puede guardar \"%1\".").arg(path) : OpenFailure, 0};
    }
    *writtenPath = path;
    return {};
}

Outcome remove(qint64 id, int kind)
{
    QelDatabase& db = app().QelDB;
    // The name has to be read before the DELETE, since afterwards no row holds it.
    const std::optional<QString> copy = kind == Video ? name(id) : std::nullopt;
    if (!db.SQLExecute(QStringLiteral("DELETE FROM archivos WHERE ID = ?"), {id}))
        return {QStringLiteral("DB Error: ") + db.ErrorMessage(), 0};
    thumbnails().remove(id);
    if (copy && !copy->isEmpty()) {
        // Counting after the DELETE leaves this row out, so any match is another row that still
        // uses the copy.
        std::optional<RecordSet> others = db.SQLSelect(
            QStringLiteral("SELECT COUNT(*) AS n FROM archivos WHERE tipo = '3' AND nombre = ?"), {*copy});
        // If the count cannot be read, the copy is taken as still in use and stays on disk.
        const bool named = !others || others->AfterLastRow() || others->Integer(QStringLiteral("n")) > 0;
        // Taking only the file name keeps the removal inside the videos folder, even if the stored
        // name holds a path.
        if (!named)
            QFile::remove(QDir(videosFolder()).filePath(QFileInfo(*copy).fileName()));
    }
    return {};
}

} // namespace AttachedFiles
