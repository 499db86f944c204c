/*
 * Turns a left press on the caption straight into a copy drag, with no minimum movement first;
 * other buttons keep QLabel's handling.
 */
#include "history/DragChip.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

DragChip::DragChip(const QString& objectName, const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

QMimeData* DragChip::dragData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text + QLatin1Char(' '));
    return data;
}

void DragChip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    auto* drag = new QDrag(this);
    // The drag takes over the mime data, and Qt disposes of both afterwards.
    drag->setMimeData(dragData(text()));
    drag->exec(Qt::CopyAction);
}
