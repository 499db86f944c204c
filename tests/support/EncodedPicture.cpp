#include "EncodedPicture.h"

#include <QBuffer>
#include <QImage>

QByteArray encodedPicture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

const QByteArray& cameraJpeg()
{
    static const QByteArray bytes = [] {
        // Three bytes a pixel: the quickest picture of that size to make.
        QImage image(8000, 7000, QImage::Format_RGB888);
        image.fill(Qt::darkCyan);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return encoded;
    }();
    return bytes;
}

QByteArray jpegDeclaring(QSize declared)
{
    QByteArray bytes = encodedPicture(16, 16, "JPEG");
    // The start-of-frame segment: marker, length (2), precision (1), height (2), width (2).
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    bytes[frame + 5] = char(declared.height() >> 8);
    bytes[frame + 6] = char(declared.height());
    bytes[frame + 7] = char(declared.width() >> 8);
    bytes[frame + 8] = char(declared.width());
    return bytes;
}
