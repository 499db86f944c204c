/*
 * Makes picture files in memory for tests that read them. Most are drawn as a QImage and encoded
 * through a QBuffer; the two whose declared size must disagree with their contents are patched or
 * put together byte by byte. For orientation, one function stores a scene turned against its tag,
 * another reads pixels without applying the tag, and a last one samples four points to tell
 * whether the scene is upright.
 */
#include "EncodedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTransform>

#include <map>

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

const QByteArray& grainyCameraJpeg(QSize size)
{
    static std::map<std::pair<int, int>, QByteArray> made;
    // An empty entry means that this size has not been made yet. References into a std::map
    // survive later insertions, so one handed out earlier stays valid when another size is added.
    QByteArray& bytes = made[{size.width(), size.height()}];
    if (bytes.isEmpty()) {
        QImage image(size, QImage::Format_RGB32);
        // The fixed seed gives the same grain at every run.
        QRandomGenerator grain(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The same noise of 0 to 23 goes on red and green, over slow gradients: at x 1600,
                // y 1200 with noise 10 the pixel is (110, 110, 100).
                const int noise = int(grain.bounded(24));
                line[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, (x + y) / 28 % 256);
            }
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 80);
    }
    return bytes;
}

QByteArray jpegDeclaring(QSize declared)
{
    QByteArray bytes = encodedPicture(16, 16, "JPEG");
    // The start-of-frame segment: marker, length (2), precision (1), height (2), width (2).
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    // Both sides are stored as 16 bits, high byte first: a height of 7000 is 0x1B58, written as
    // 0x1B and 0x58. A side above 65535 would lose its upper bits.
    bytes[frame + 5] = char(declared.height() >> 8);
    bytes[frame + 6] = char(declared.height());
    bytes[frame + 7] = char(declared.width() >> 8);
    bytes[frame + 8] = char(declared.width());
    return bytes;
}

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Through quint8, since where char is signed a byte such as 0x89 would spread its sign
        // over the upper 24 bits.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

// The stored pixels that `tag` turns into `upright`: the tag's turn undone.
QImage storedAsTagged(const QImage& upright, QImageIOHandler::Transformations tag)
{
    QImage stored = upright;
    // Reading mirrors or flips first and turns clockwise last, so undoing turns back first; mirror
    // and flip each undo themselves. With Rotate90 alone, a 40 × 30 scene is stored as 30 × 40.
    if (tag & QImageIOHandler::TransformationRotate90)
        stored = stored.transformed(QTransform().rotate(-90));
    return stored.mirrored(tag & QImageIOHandler::TransformationMirror, tag & QImageIOHandler::TransformationFlip);
}

} // namespace

QByteArray sixteenBitPng()
{
    QImage picture(40, 30, QImage::Format_RGBA64);
    picture.fill(QColor(20, 140, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray pngDeclaring(QSize declared)
{
    // The signature, the header chunk (width, height, 8 bits, colour, no interlace), a data chunk
    // far too short for that size, and the end.
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        // The length counts the data alone, while the checksum covers type and data.
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    // The explicit lengths keep the zero bytes, at which a plain C string would end.
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
           + chunk("IHDR", bigEndian(quint32(declared.width())) + bigEndian(quint32(declared.height()))
                               + QByteArray("\x08\x02\x00\x00\x00", 5))
           + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

QImage orientationScene(QSize size)
{
    QImage scene(size, QImage::Format_RGB32);
    scene.fill(Qt::blue);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            scene.setPixel(x, y, qRgb(255, 0, 0));
    return scene;
}

QByteArray cameraJpegTagged(QSize upright, QImageIOHandler::Transformations tag)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(tag);
    writer.setQuality(95);
    writer.write(storedAsTagged(orientationScene(upright), tag));
    return bytes;
}

QImage pixelsAsStored(const QByteArray& jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.read();
}

bool showsSceneUpright(const QImage& picture, QSize size)
{
    // The size matters as much as the colours: a scene mirrored along its diagonal still has red
    // at the top left, and only its swapped sides give it away. Use a width and height that
    // differ.
    if (picture.size() != size)
        return false;
    const auto red = [&picture](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        return qRed(pixel) > 200 && qBlue(pixel) < 60;
    };
    const int w = size.width();
    const int h = size.height();
    return red(w / 4, h / 4) && !red(3 * w / 4, h / 4) && !red(w / 4, 3 * h / 4) && !red(3 * w / 4, 3 * h / 4);
}
