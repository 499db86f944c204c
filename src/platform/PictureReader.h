#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// The one way a picture is read, from a file or from bytes. Its size is taken from its header
// first: a picture of more than LargestPixels is refused as too large before a pixel is decoded,
// and any other is decoded at the size the caller needs (a JPEG is reduced by the codec while it
// is decoded), so a camera picture is never held whole where a smaller copy is all that is used.
class PictureReader {
public:
    // The largest cameras take 200 megapixels.
    static constexpr qint64 LargestPixels = 200'000'000;

    enum class Kind { AnyPicture, JpegOnly };
    enum class Refusal { None, NotAPicture, TooLarge };

    // A JpegOnly reader takes the data as JPEG whatever its name says: a PNG named .jpg is no picture.
    explicit PictureReader(const QString& path, Kind kind = Kind::AnyPicture);
    explicit PictureReader(const QByteArray& bytes, Kind kind = Kind::AnyPicture);
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // Turns the picture as its orientation tag says, for the sizes below as for the pixels.
    void turnUpright();

    // The size the header declares; invalid when the data is no picture of the reader's kind.
    QSize size() const;
    // Why the picture is not read, judged from its header alone.
    Refusal refusal() const { return m_refusal; }

    // The picture at its own size; null when it is refused or its pixels do not decode.
    QImage whole();
    // The picture at exactly `target` (of the size() proportions the caller chose); null as above
    // and for an empty target.
    QImage scaledTo(QSize target);
    // The picture at the largest size of its own proportions within `bound`, reduced or enlarged.
    QImage within(QSize bound);
    // The same, but never enlarged.
    QImage reducedWithin(QSize bound);

    // What the user is told of pictures refused as too large, by their file names: the same
    // words wherever a picture enters.
    static QString tooLargeMessage(const QStringList& fileNames);
    // What the user is told of pictures whose file could not be read (damaged, cut short, or
    // not to be opened), by their file names, in the same words wherever a picture enters.
    static QString unreadableMessage(const QStringList& fileNames);

private:
    void readHeader(Kind kind);
    bool turnsSideways() const;

    QBuffer m_buffer;
    QImageReader m_reader;
    QSize m_stored;
    bool m_upright = false;
    Refusal m_refusal = Refusal::NotAPicture;
};

} // namespace platform
