#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// Turns the bytes of a picture file or a PDF into a picture: any format Qt reads, and for a PDF
// its first page rendered so that it fits `pdfPageBox`. A null picture when the bytes are
// neither, or the PDF has no page that renders.
namespace PictureDecoder {

QImage decode(const QByteArray& bytes, QSize pdfPageBox = QSize(800, 800));
bool isPdf(const QByteArray& bytes);

} // namespace PictureDecoder

} // namespace platform
