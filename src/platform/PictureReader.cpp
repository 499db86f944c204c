/*
 * Reads a picture in two stages: the constructor reads the header and settles m_stored and
 * m_refusal, and pixels are decoded only on a later call. The decoding ends in whole() or
 * scaledTo(), which both check the refusal and raise Qt's allocation limit before they read;
 * within() and reducedWithin() only work out a target. m_stored is the size before turning, while
 * size() and the targets are upright, so scaledTo() converts between the two.
 */
#include "platform/PictureReader.h"

#include "widgets/PictureFit.h"

#include <memory>

namespace platform {

namespace {

// Qt's readers refuse, by default, to allocate more than 128 MB for one picture: a 56-megapixel
// photo already needs 224 MB. The limit is the readers' only one, for the whole process, so it
// is set once to what the largest picture taken needs; larger ones never reach a reader.
void allowTheLargestPicture()
{
    // The initialiser of a local static runs once, even when several threads arrive together.
    static const bool allowed = [] {
        constexpr qint64 bytesPerPixel = 4;
        constexpr qint64 mebibyte = 1024 * 1024;
        // Rounded up, as Qt counts the limit in whole mebibytes: 800,000,000 bytes are 762.9 MiB,
        // so 763.
        constexpr int needed = int((PictureReader::LargestPixels * bytesPerPixel + mebibyte - 1) / mebibyte);
        const int current = QImageReader::allocationLimit();
        // Zero means no limit in Qt, so it is left alone, as is a higher limit set elsewhere.
        if (current != 0 && current < needed)
            QImageReader::setAllocationLimit(needed);
        return true;
    }();
    Q_UNUSED(allowed);
}

} // namespace

PictureReader::PictureReader(const QString& path, Kind kind)
{
    m_reader.setFileName(path);
    readHeader(kind);
}

PictureReader::PictureReader(const QByteArray& bytes, Kind kind)
{
    // The data is set before opening, since an open QBuffer does not take new data. The buffer is
    // a member because m_reader still reads from it when the pixels are decoded.
    m_buffer.setData(bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    readHeader(kind);
}

void PictureReader::readHeader(Kind kind)
{
    m_reader.setAutoTransform(true);
    // With both kinds of detection off, only the JPEG reader is tried; otherwise Qt would
    // recognise a PNG by its content and accept it.
    if (kind == Kind::JpegOnly) {
        m_reader.setFormat(QByteArrayLiteral("jpeg"));
        m_reader.setAutoDetectImageFormat(false);
        m_reader.setDecideFormatFromContent(false);
    }
    // Unreadable data gets an invalid size, which the next test turns into a refusal.
    m_stored = m_reader.canRead() ? m_reader.size() : QSize();
    if (!m_stored.isValid() || m_stored.isEmpty())
        m_refusal = kind == Kind::JpegOnly ? refusalOfAnyKind() : Refusal::NotAPicture;
    else if (qint64(m_stored.width()) * m_stored.height() > LargestPixels)
        m_refusal = Refusal::TooLarge;
    else
        m_refusal = Refusal::None;
}

// What the data is when it is no JPEG: a picture of another kind, told too large as any is.
PictureReader::Refusal PictureReader::refusalOfAnyKind()
{
    const QString path = m_reader.fileName();
    // The second reader takes any picture, so it cannot come back into this method. An empty file
    // name means the data came as bytes, which are still in m_buffer.
    const std::unique_ptr<PictureReader> anyKind =
        path.isEmpty() ? std::make_unique<PictureReader>(m_buffer.data()) : std::make_unique<PictureReader>(path);
    switch (anyKind->refusal()) {
    case Refusal::None:
        return Refusal::AnotherKind;
    case Refusal::TooLarge:
        return Refusal::TooLarge;
    case Refusal::NotAPicture:
    case Refusal::AnotherKind:
        break;
    }
    return Refusal::NotAPicture;
}

bool PictureReader::turnsSideways() const
{
    // The 90-degree turn is one bit of the flags, also set in the 270-degree turn and in the
    // mirrored quarter turns, so this one test covers them all.
    return m_reader.transformation() & QImageIOHandler::TransformationRotate90;
}

QSize PictureReader::size() const
{
    // A photo stored as 4000 x 3000 with a quarter turn is reported as 3000 x 4000.
    return turnsSideways() ? m_stored.transposed() : m_stored;
}

QImage PictureReader::whole()
{
    if (m_refusal != Refusal::None)
        return {};
    allowTheLargestPicture();
    return m_reader.read();
}

QImage PictureReader::scaledTo(QSize target)
{
    if (m_refusal != Refusal::None || target.isEmpty())
        return {};
    allowTheLargestPicture();
    // The reduction applies to the picture as stored, before it is turned upright.
    const QSize stored = turnsSideways() ? target.transposed() : target;
    // For an upright target of 600 x 800 on a sideways picture, the reader is asked for 800 x 600.
    // At the stored size no scaling is asked for.
    if (stored != m_stored)
        m_reader.setScaledSize(stored);
    QImage picture = m_reader.read();
    // Makes the size exact if the reader returned another one; the picture is already upright
    // here, so it is compared with the target as given.
    if (!picture.isNull() && picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

QImage PictureReader::within(QSize bound)
{
    return scaledTo(PictureFit::size(size(), bound));
}

QImage PictureReader::reducedWithin(QSize bound)
{
    const QSize own = size();
    // Both sides must fit for the picture to keep its size: 500 x 900 in 800 x 800 is still
    // reduced, for its height.
    return own.width() <= bound.width() && own.height() <= bound.height() ? scaledTo(own) : within(bound);
}

QString PictureReader::refusalMessage(const QString& fileName, Refusal refusal)
{
    switch (refusal) {
    case Refusal::TooLarge:
        return tooLargeMessage({fileName});
    case Refusal::AnotherKind:
        return QStringLiteral("El archivo %1 no es una imagen JPEG.").arg(fileName);
    case Refusal::None:
    case Refusal::NotAPicture:
        break;
    }
    return QStringLiteral("El archivo %1 no es una imagen.").arg(fileName);
}

QString PictureReader::tooLargeMessage(const QStringList& fileNames)
{
    const QString limit = QStringLiteral("se admiten hasta %1 megapíxeles").arg(LargestPixels / 1'000'000);
    // Both values go in with one call, so a "%2" inside a file name is not taken for a
    // placeholder.
    if (fileNames.size() == 1)
        return QStringLiteral("La imagen %1 es demasiado grande y no se importó (%2).").arg(fileNames.first(), limit);
    return QStringLiteral("Estas imágenes son demasiado grandes y no se importaron (%1): %2")
        .arg(limit, fileNames.join(QStringLiteral(", ")));
}

QString PictureReader::unreadableMessage(const QStringList& fileNames)
{
    if (fileNames.size() == 1) {
        return QStringLiteral("La imagen %1 no se pudo leer y no se importó: el archivo está dañado o incompleto, o no se "
                              "puede abrir. Vuelve a guardarla o a capturarla e impórtala de nuevo.")
            .arg(fileNames.first());
    }
    return QStringLiteral("Estas imágenes no se pudieron leer y no se importaron (los archivos están dañados o incompletos, "
                          "o no se pueden abrir; vuelve a guardarlas o a capturarlas e impórtalas de nuevo): %1")
        .arg(fileNames.join(QStringLiteral(", ")));
}

} // namespace platform
