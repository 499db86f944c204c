/*
 * Watches a widget's drag and drop events through an event filter and reports dropped local files
 * by the filesDropped signal. Drags are accepted or refused as they enter and move, and the drop
 * then delivers the files.
 */
#include "widgets/FileDropTarget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

bool carriesFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

} // namespace

FileDropTarget::FileDropTarget(QWidget* target, OtherDrops others)
    : QObject(target)
    , m_others(others)
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const bool dragEvent = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
        || event->type() == QEvent::Drop;
    // Returning false lets the target handle a drop without local files itself. The cast holds for
    // all three events, since Qt derives the drag events from QDropEvent.
    if (dragEvent && m_others == OtherDrops::LeftToTarget && !carriesFiles(static_cast<QDropEvent*>(event)->mimeData()))
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (carriesFiles(drag->mimeData()) && static_cast<QWidget*>(watched)->isEnabled())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Consumed even when refused, so the target's own handler cannot change the answer.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QList<QUrl> files;
        // Other URLs are left out: two files and a web link give a list of two.
        for (const QUrl& url : drop->mimeData()->urls()) {
            if (url.isLocalFile())
                files.append(url);
        }
        drop->acceptProposedAction();
        emit filesDropped(files);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
