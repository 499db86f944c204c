#include "gallery/GalleryImport.h"

#include "app/PictureDecoder.h"
#include "platform/PictureReader.h"

namespace GalleryImport {

namespace {
constexpr int JpegQuality = 75;
}

QByteArray keptPicture(const QString& path)
{
    return PictureDecoder::encodeJpeg(platform::PictureReader(path).whole(), JpegQuality);
}

BlobTarget newRow()
{
    return {QStringLiteral("galeria_imagenes"), QStringLiteral("galeria_ID"), 0, QStringLiteral("foto")};
}

BackgroundWriter::Alongside alongside(const QString& fileName, const QString& category, const QDate& today)
{
    return {{QStringLiteral("fecha_foto"), today.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("nombre_archivo"), fileName},
            {QStringLiteral("categoria"), category}};
}

} // namespace GalleryImport
