#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSize>
#include <span>

class MyDynaPDFMBS;

// Where a printout puts the picture of one slot (0 … 9): the box it is fitted into, in points.
struct PictureCell {
    int slot;
    QRectF box;
};

// The pictures of an imaging printout. Each is decoded from its stored JPEG bytes at the pixels
// its box holds at 300 dots per inch, one at a time, so that ten large pictures never cost ten
// whole decodes nor ten pictures held at once.
namespace ReportPictures {

constexpr int DotsPerInch = 300;

// Cells of one size for slots 0, 1, … in order, at these top-left corners.
QList<PictureCell> cells(std::initializer_list<QPointF> corners, const QSizeF& size);

// The pixels of a box at DotsPerInch, at most those of a whole page.
QSize pixelsFor(const QSizeF& box);

// Draws each cell whose slot holds a picture, fitted into its box in its own proportions and
// centred (PictureFit). An empty slot, bytes that are no JPEG and a box without width or height
// leave the cell blank. Even reduced, a camera picture takes a tenth of a second to decode: each
// is decoded on a thread of its own while the window draws.
void drawCells(MyDynaPDFMBS& document, std::span<const QByteArray> pictures, std::span<const PictureCell> cells);

} // namespace ReportPictures
