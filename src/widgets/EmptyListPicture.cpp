/*
 * Lays a label over its parent list and refits the picture whenever the list is resized, scaling
 * from the original kept in m_picture so that repeated resizing loses no detail.
 */
#include "widgets/EmptyListPicture.h"

#include <QEvent>

namespace {

// Room left free on each side of the picture.
constexpr int Margin = 8;

} // namespace

EmptyListPicture::EmptyListPicture(const QString& objectName, const QPixmap& picture, QWidget* list)
    : QLabel(list)
    , m_picture(picture)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    list->installEventFilter(this);
    coverList();
}

bool EmptyListPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        coverList();
    return QLabel::eventFilter(watched, event);
}

void EmptyListPicture::coverList()
{
    const QRect area = parentWidget()->rect();
    setGeometry(area);
    const QSize room = area.size() - QSize(2 * Margin, 2 * Margin);
    // A list 16 pixels wide or high leaves no room between the margins.
    if (m_picture.isNull() || room.isEmpty())
        return;
    setPixmap(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
