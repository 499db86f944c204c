/*
 * Fitted sizes come in whole pixels from size() and in fractions from rect(), which gives both
 * draw() overloads their target; these restore the painter's state afterwards.
 */
#include "widgets/PictureFit.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace PictureFit {

QSize size(const QSize& picture, const QSize& bound)
{
    if (picture.isEmpty() || bound.isEmpty())
        return QSize();
    const QSize fitted = picture.scaled(bound, Qt::KeepAspectRatio);
    // Whole-pixel scaling can round a thin side to nothing: 1000 × 1 within 100 × 100 comes out as
    // 100 × 0, and is raised to 100 × 1.
    return fitted.expandedTo(QSize(1, 1));
}

QRectF rect(const QSizeF& picture, const QRectF& box)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRectF(box.center(), QSizeF());
    // The tighter side decides: 200 × 100 in a 100 × 100 box gives min(0.5, 1) = 0.5, so 100 × 50,
    // 25 below the box's top. The check above keeps both divisors over zero.
    const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF fitted(picture.width() * scale, picture.height() * scale);
    return QRectF(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

void draw(QPainter& painter, const QRectF& box, const QImage& picture)
{
    if (picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(picture.size(), box), picture);
    painter.restore();
}

void draw(QPainter& painter, const QRectF& box, const QPixmap& picture)
{
    if (picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pixmap's logical size: a copy made for a high-density screen keeps its proportions.
    painter.drawPixmap(rect(picture.deviceIndependentSize(), box), picture, QRectF(picture.rect()));
    painter.restore();
}

} // namespace PictureFit
