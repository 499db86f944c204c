#include "imaging/PictureCanvas.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(const QString& objectName, const QSize& size, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void PictureCanvas::showPicture(const QImage& picture)
{
    m_picture = picture.isNull() || picture.size() == size() ? picture : picture.scaled(size(), Qt::IgnoreAspectRatio);
    m_corner = QPoint();
    update();
}

void PictureCanvas::showPictureFitted(const QImage& picture)
{
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    m_picture = picture.isNull() || picture.size() == fitted
        ? picture
        : picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_corner = QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(m_corner, m_picture);
}

void PictureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void PictureCanvas::dragEnterEvent(QDragEnterEvent* event)
{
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
