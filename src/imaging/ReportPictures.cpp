#include "imaging/ReportPictures.h"

#include "app/PictureDecoder.h"
#include "app/WorkWithProgress.h"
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

void drawCells(MyDynaPDFMBS& document, std::span<const QByteArray> pictures, std::span<const PictureCell> cells)
{
    for (const PictureCell& cell : cells) {
        const QByteArray& jpeg = pictures[cell.slot];
        const QRectF& box = cell.box;
        // An empty slot and a box without room show nothing, nor does a box beside the page.
        if (jpeg.isEmpty() || !(box.width() > 0) || !(box.height() > 0)
            || !box.intersects(QRectF(0, 0, PageWidth, PageHeight)))
            continue;
        QImage picture;
        WorkWithProgress::run(QStringLiteral("Imprimir"), QStringLiteral("Preparando las imágenes del documento…"),
                              [&] { picture = PictureDecoder::jpegWithin(jpeg, pixelsFor(box.size())); });
        if (picture.isNull())
            continue;
        const QRectF fitted = PictureFit::rect(picture.size(), box);
        document.InsertPicture(picture, fitted.x(), fitted.y(), fitted.width(), fitted.height());
    }
}

} // namespace ReportPictures
