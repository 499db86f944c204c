#include "gallery/GalleryImport.h"

#include "database/DatabaseRecord.h"
#include "database/QelDatabase.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace GalleryImport {

namespace {

constexpr int JpegQuality = 75;

enum class Decoded { Picture, NotAPicture, TooLarge };

// Each picture is decoded, encoded and let go before the next file is opened.
Decoded decode(const QString& path, QImage* picture)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return Decoded::NotAPicture;
    const QSize size = reader.size();
    if (reader.read(picture))
        return Decoded::Picture;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return size.isValid() && bytes > qint64(QImageReader::allocationLimit()) * 1024 * 1024 ? Decoded::TooLarge
                                                                                        : Decoded::NotAPicture;
}

QByteArray jpegOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(JpegQuality);
    return writer.write(picture) ? bytes : QByteArray();
}

} // namespace

Outcome importFiles(QelDatabase& database, const QList<QUrl>& files, const QString& category, const QDate& today)
{
    Outcome outcome;
    for (const QUrl& url : files) {
        const QFileInfo file(url.toLocalFile());
        if (!file.isFile())
            continue;
        QImage picture;
        const Decoded decoded = decode(file.filePath(), &picture);
        if (decoded == Decoded::TooLarge)
            outcome.tooLarge.append(file.fileName());
        if (decoded != Decoded::Picture)
            continue;
        const QByteArray jpeg = jpegOf(picture);
        picture = QImage();
        if (jpeg.isEmpty())
            continue;
        DatabaseRecord row;
        row.Column(QStringLiteral("foto"), jpeg);
        row.Column(QStringLiteral("fecha_foto"), today.toString(QStringLiteral("yyyy-MM-dd")));
        row.Column(QStringLiteral("nombre_archivo"), file.fileName());
        row.Column(QStringLiteral("categoria"), category);
        if (!database.InsertRecord(QStringLiteral("galeria_imagenes"), row)) {
            outcome.failure = database.ErrorMessage();
            return outcome;
        }
        ++outcome.imported;
    }
    return outcome;
}

} // namespace GalleryImport
