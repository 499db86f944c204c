/*
 * Probes and decodes JPEG data through a PictureReader made for each call, and encodes pictures to
 * JPEG bytes in memory; nothing is kept between calls.
 */
#include "app/PictureDecoder.h"

#include "platform/PictureReader.h"

#include <QBuffer>
#include <QImageWriter>

namespace PictureDecoder {

using platform::PictureReader;

QImage jpegWithin(const QByteArray& jpeg, const QSize& bound)
{
    return PictureReader(jpeg, PictureReader::Kind::JpegOnly).reducedWithin(bound);
}

bool isJpeg(const QByteArray& bytes)
{
    return PictureReader(bytes, PictureReader::Kind::JpegOnly).refusal() == PictureReader::Refusal::None;
}

QImage jpegFile(const QString& path)
{
    return PictureReader(path, PictureReader::Kind::JpegOnly).whole();
}

bool isJpegFile(const QString& path)
{
    return PictureReader(path, PictureReader::Kind::JpegOnly).refusal() == PictureReader::Refusal::None;
}

QByteArray encodeJpeg(const QImage& picture, int quality)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so `bytes` must outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(quality);
    // A failed write may leave part of a file in `bytes`, hence the fresh empty array.
    if (!writer.write(picture))
        return QByteArray();
    return bytes;
}

} // namespace PictureDecoder
