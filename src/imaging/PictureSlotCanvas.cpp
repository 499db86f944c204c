/*
 * A fixed square widget that paints one image and turns mouse and drag events into signals. The
 * show and clear calls replace the image and the state together and ask for a repaint. Painting
 * looks at the image alone, while a press looks at the state, since only a filled slot can be
 * dragged. Drops are screened by SlotDrag::read and passed on for the receiver to interpret.
 */
#include "imaging/PictureSlotCanvas.h"

#include "app/Pictures.h"
#include "imaging/SlotDrag.h"
#include "widgets/PictureFit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

PictureSlotCanvas::PictureSlotCanvas(const QString& objectName, int slot, QWidget* parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setObjectName(objectName);
    setFixedSize(Side, Side);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureSlotCanvas::showPicture(const QImage& display)
{
    // PictureFit::size already yields the proportions, so the scaling itself ignores them. A
    // picture that fits is kept as it is: 120 by 90 stays, 300 by 200 is reduced.
    m_backdrop = display.width() <= width() && display.height() <= height()
        ? display
        : display.scaled(PictureFit::size(display.size(), size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_shows = Shows::Picture;
    update();
}

void PictureSlotCanvas::showEmptySlot()
{
    m_backdrop = Pictures::soltar2().toImage().scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_shows = Shows::EmptySlot;
    update();
}

void PictureSlotCanvas::clearBackdrop()
{
    m_backdrop = QImage();
    m_shows = Shows::Nothing;
    update();
}

void PictureSlotCanvas::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    PictureFit::draw(painter, rect(), m_backdrop);
}

void PictureSlotCanvas::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton && isFilled();
    m_pressedAt = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QWidget::mousePressEvent(event);
}

// A drag begins once the pointer has moved a little, so that a double-click still opens the viewer.
void PictureSlotCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Nothing clears m_pressed on release, so the button has to be still down too. The distance
    // adds both axes: 6 right and 4 down count as 10.
    if (m_pressed && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed before the signal, so that one press asks for at most one drag.
        m_pressed = false;
        emit dragWanted();
    }
    QWidget::mouseMoveEvent(event);
}

void PictureSlotCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void PictureSlotCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (SlotDrag::read(event->mimeData()))
        event->acceptProposedAction();
}

void PictureSlotCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (SlotDrag::read(event->mimeData()))
        event->acceptProposedAction();
}

void PictureSlotCanvas::dropEvent(QDropEvent* event)
{
    if (!SlotDrag::read(event->mimeData()))
        return;
    event->acceptProposedAction();
    emit dropped(event->mimeData());
}
