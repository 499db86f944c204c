/*
 * Scales a picture once when it is handed over and paints that copy on each repaint. Presses and
 * image drops leave as signals, and the drop signal carries no picture.
 */
#include "imaging/PictureCanvas.h"

#include "widgets/PictureFit.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(const QString& objectName, const QSize& size, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    // The fixed size is what lets showPicture scale just once.
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void PictureCanvas::showPicture(const QImage& picture)
{
    const QSize fitted = PictureFit::size(picture.size(), size());
    // A null picture is stored as it is and so clears the canvas. The fitted size already has the
    // right proportions, so the scaling can ignore them.
    m_picture = picture.isNull() || picture.size() == fitted
        ? picture
        : picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    PictureFit::draw(painter, rect(), m_picture);
}

void PictureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void PictureCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only where the drag was accepted on entering.
    if (event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void PictureCanvas::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasImage())
        return;
    event->acceptProposedAction();
    emit pictureDropped();
}
