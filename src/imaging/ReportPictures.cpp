#include "imaging/ReportPictures.h"

#include "app/PictureDecoder.h"
#include "output/MyDynaPDFMBS.h"
#include "widgets/PictureFit.h"

#include <QtMath>

namespace ReportPictures {

namespace {

constexpr double PointsPerInch = 72;
constexpr double PageWidth = 612;
constexpr double PageHeight = 792;

int pixels(double points)
{
    return qCeil(points / PointsPerInch * DotsPerInch);
}

} // namespace

QList<PictureCell> cells(std::initializer_list<QPointF> corners, const QSizeF& size)
{
    QList<PictureCell> made;
    for (const QPointF& corner : corners)
        made.append({int(made.size()), QRectF(corner, size)});
    return made;
}

QSize pixelsFor(const QSizeF& box)
{
    // A box larger than the page shows no more than the page does; decoding more would only cost.
    return QSize(pixels(qMin(box.width(), PageWidth)), pixels(qMin(box.height(), PageHeight)));
}

void draw(MyDynaPDFMBS& document, const QByteArray& jpeg, const QRectF& box)
{
    if (jpeg.isEmpty() || !(box.width() > 0) || !(box.height() > 0))
        return;
    // Nothing of a box beside the page would show.
    if (!box.intersects(QRectF(0, 0, PageWidth, PageHeight)))
        return;
    const QImage picture = PictureDecoder::jpegWithin(jpeg, pixelsFor(box.size()));
    if (picture.isNull())
        return;
    const QRectF fitted = PictureFit::rect(picture.size(), box);
    document.InsertPicture(picture, fitted.x(), fitted.y(), fitted.width(), fitted.height());
}

} // namespace ReportPictures
