#include "app/PictureDecoder.h"

#include <QBuffer>
#include <functional>
#include <QImageReader>
#include <QImageWriter>

namespace PictureDecoder {

namespace {

const QByteArray Jpeg = QByteArrayLiteral("jpeg");

// A reader that takes the device as JPEG and nothing else: a PNG named .jpg is no picture here.
void forceJpeg(QImageReader& reader)
{
    reader.setFormat(Jpeg);
    reader.setAutoDetectImageFormat(false);
}

QImage readReduced(const QByteArray& jpeg, const std::function<QSize(const QSize&)>& target)
{
    if (jpeg.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    forceJpeg(reader);
    const QSize full = reader.size();
    if (!full.isValid())
        return QImage();
    const QSize wanted = target(full);
    if (!wanted.isEmpty() && wanted != full)
        reader.setScaledSize(wanted);
    return reader.read();
}

} // namespace

QImage jpegWithin(const QByteArray& jpeg, const QSize& bound)
{
    return readReduced(jpeg, [&bound](const QSize& full) {
        return full.width() <= bound.width() && full.height() <= bound.height()
            ? full
            : full.scaled(bound, Qt::KeepAspectRatio);
    });
}

bool isJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    forceJpeg(reader);
    return reader.size().isValid();
}

QImage jpegFile(const QString& path)
{
    QImageReader reader(path);
    forceJpeg(reader);
    return reader.read();
}

QImage anyFile(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

bool isJpegFile(const QString& path)
{
    QImageReader reader(path);
    forceJpeg(reader);
    return reader.canRead() && reader.size().isValid();
}

bool isPictureFile(const QString& path)
{
    QImageReader reader(path);
    return reader.canRead() && reader.size().isValid();
}

QByteArray encodeJpeg(const QImage& picture, int quality)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Jpeg);
    writer.setQuality(quality);
    if (!writer.write(picture))
        return QByteArray();
    return bytes;
}

} // namespace PictureDecoder
