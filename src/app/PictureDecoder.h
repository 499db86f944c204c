#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures kept as JPEG bytes are decoded only at the size they are shown: a canvas of 150 × 150
// never costs the 46 MB of a 4000 × 3000 picture decoded whole. The codec reduces while it
// decodes, so a small copy is also a fast one. Every function reads through platform::PictureReader
// and answers a null picture (or empty bytes, or false) when the data is not a picture of the kind
// asked for or is one the reader refuses as too large.
namespace PictureDecoder {

// JPEG bytes (no other format is tried) reduced, proportions kept, to fit within `bound`; never enlarged.
QImage jpegWithin(const QByteArray& jpeg, const QSize& bound);

// Whether the bytes open as a JPEG picture, judged from its header without decoding it.
bool isJpeg(const QByteArray& bytes);

// The whole picture of a file read as JPEG whatever its name says.
QImage jpegFile(const QString& path);
// Whether a file opens as a JPEG picture, judged from its header without decoding it.
bool isJpegFile(const QString& path);

// The bytes of a JPEG file of `picture` at `quality` (0 to 100); empty when it cannot be encoded.
QByteArray encodeJpeg(const QImage& picture, int quality);

} // namespace PictureDecoder
