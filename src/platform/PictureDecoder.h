#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>

namespace platform {

// Turns the bytes of a picture file or a PDF into a picture: any format Qt reads (through
// PictureReader), and for a PDF its first page. A null picture when the bytes are neither, the
// PDF has no page that renders, or the picture is one PictureReader refuses as too large.
namespace PictureDecoder {

// The picture at the size it takes fitted into `bound` in its own proportions (PictureFit),
// reduced or enlarged. A JPEG is reduced while it is decoded and a PDF page rendered at that size,
// so a large file is never held decoded whole.
QImage decodeWithin(const QByteArray& bytes, QSize bound);
// The same, but a picture smaller than `bound` keeps its own size; a PDF page still fits `bound`.
QImage decodeReducedWithin(const QByteArray& bytes, QSize bound);
// The usual file extensions of the bytes' kind, lower case, the preferred one first ("pdf",
// "jpg" and "jpeg", "png" …); none when the bytes are neither a PDF nor a picture.
QStringList extensionsOf(const QByteArray& bytes);
// The suffixes of every picture format Qt reads, lower case, "jpg" first. Vector drawings are
// none: they can carry scripts that the application opening them would run.
QStringList pictureSuffixes();
bool isPdf(const QByteArray& bytes);

} // namespace PictureDecoder

} // namespace platform
