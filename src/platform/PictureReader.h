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
// A picture is always read upright, turned as its orientation tag says (a phone tags most portrait
// photos as turned), for its size as for its pixels: shown, stored and printed, it stands the same.
class PictureReader {
public:
    // The largest cameras take 200 megapixels.
    static constexpr qint64 LargestPixels = 200'000'000;

    enum class Kind { AnyPicture, JpegOnly };
    enum class Refusal {
        None,
        NotAPicture,
        AnotherKind, // a picture, but not of the kind asked for
        TooLarge     // of more than LargestPixels, whatever its kind
    };

    // A JpegOnly reader takes the data as JPEG whatever its name says: a PNG named .jpg is a
    // picture of another kind.
    explicit PictureReader(const QString& path, Kind kind = Kind::AnyPicture);
    explicit PictureReader(const QByteArray& bytes, Kind kind = Kind::AnyPicture);
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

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

    // What the user is told of a picture file refused for `refusal` (not None): the same words
    // wherever a picture enters.
    static QString refusalMessage(const QString& fileName, Refusal refusal);
    // What the user is told of pictures refused as too large, by their file names.
    static QString tooLargeMessage(const QStringList& fileNames);
    // What the user is told of pictures whose file could not be read (damaged, cut short, or
    // not to be opened), by their file names, in the same words wherever a picture enters.
    static QString unreadableMessage(const QStringList& fileNames);

private:
    void readHeader(Kind kind);
    Refusal refusalOfAnyKind();
    bool turnsSideways() const;

    QBuffer m_buffer;
    QImageReader m_reader;
    QSize m_stored;
    Refusal m_refusal = Refusal::NotAPicture;
};

} // namespace platform
