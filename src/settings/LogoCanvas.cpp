/*
 * Shows one picture across the whole widget and turns a file dropped on it into a `fileDropped`
 * signal. The canvas stores nothing itself: the receiver of the signal decides what becomes of the
 * path.
 */
#include "settings/LogoCanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

const QColor FrameColour(161, 203, 255);

// The first file a drag carries; empty when it carries no local file.
QString firstFile(const QMimeData* data)
{
    if (!data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

} // namespace

LogoCanvas::LogoCanvas(const QString& objectName, const QImage& picture, QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setObjectName(objectName);
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
}

void LogoCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the drop only after the drag entry was accepted, so refusing here turns away
    // drags without a local file.
    if (!firstFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void LogoCanvas::dropEvent(QDropEvent* event)
{
    const QString path = firstFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit fileDropped(path);
}

void LogoCanvas::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
    painter.setPen(FrameColour);
    // A one-pixel outline reaches one pixel past its rectangle: on a 100 by 50 canvas, 99 by 49
    // keeps the right and bottom lines visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
