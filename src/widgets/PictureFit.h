#pragma once

#include <QRectF>
#include <QSize>

class QImage;
class QPainter;
class QPixmap;

// A picture shown or printed in a box of its own keeps its proportions: it is scaled, up or down,
// to the largest size of its own proportions that fits the box, and centred in it; what it leaves
// of the box stays as it was. The canvases, previews and printouts that show a picture in a box
// all fit it here, so none stretches one.
namespace PictureFit {

// The largest size of `picture`'s proportions within `bound`, at least one pixel either way;
// empty when either has no area.
QSize size(const QSize& picture, const QSize& bound);
// Where a picture of size `picture` stands inside `box`: fitted and centred. Empty, at the box's
// centre, when either has no area.
QRectF rect(const QSizeF& picture, const QRectF& box);

// Draws the picture fitted and centred in `box`, smoothly scaled; a null picture draws nothing.
void draw(QPainter& painter, const QRectF& box, const QImage& picture);
void draw(QPainter& painter, const QRectF& box, const QPixmap& picture);

} // namespace PictureFit
