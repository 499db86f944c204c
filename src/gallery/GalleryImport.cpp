#include "gallery/GalleryImport.h"

#include "database/DatabaseRecord.h"
#include "database/QelDatabase.h"
#include "platform/PictureReader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace GalleryImport {

namespace {

constexpr int JpegQuality = 75;

enum class Decoded { Picture, NotAPicture, TooLarge };

// Each picture is decoded, encoded and let go before the next file is opened. It is stored at
// its own size, so it is decoded whole.
Decoded decode(const QString& path, QImage* picture)
{
    platform::PictureReader reader(path);
    reader.turnUpright();
    if (reader.refusal() == platform::PictureReader::Refusal::TooLarge)
        return Decoded::TooLarge;
    *picture = reader.whole();
    return picture->isNull() ? Decoded::NotAPicture : Decoded::Picture;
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
