#include "gallery/GalleryImport.h"

#include "app/PictureDecoder.h"
#include "database/DatabaseRecord.h"
#include "database/QelDatabase.h"
#include "platform/PictureReader.h"

namespace GalleryImport {

namespace {
constexpr int JpegQuality = 75;
}

QByteArray keptPicture(const QString& path)
{
    platform::PictureReader reader(path);
    reader.turnUpright();
    return PictureDecoder::encodeJpeg(reader.whole(), JpegQuality);
}

bool store(QelDatabase& database, const QByteArray& jpeg, const QString& fileName, const QString& category,
           const QDate& today, QString* failure)
{
    DatabaseRecord row;
    row.Column(QStringLiteral("foto"), jpeg);
    row.Column(QStringLiteral("fecha_foto"), today.toString(QStringLiteral("yyyy-MM-dd")));
    row.Column(QStringLiteral("nombre_archivo"), fileName);
    row.Column(QStringLiteral("categoria"), category);
    if (database.InsertRecord(QStringLiteral("galeria_imagenes"), row))
        return true;
    *failure = database.ErrorMessage();
    return false;
}

} // namespace GalleryImport
