#include "widgets/ScreenFit.h"

#include "widgets/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The frame the window manager draws around `window`; none before it has framed the window.
QSize decorations(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle)
        return {0, 0};
    const QMargins margins = handle->frameMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

} // namespace

void ScreenFit::keep(QWidget* window)
{
    if (window->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new ScreenFit(window));
    // Fitted before it first shows, its pages are laid out once at the size they keep.
    fit(window);
}

void ScreenFit::fit(QWidget* window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = decorations(window);
    const QSize room = (available.size() - frame).expandedTo(window->minimumSize());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    const QPoint inside = WindowPlacement::keptInside(window->pos(), window->size() + frame, available);
    if (inside != window->pos())
        window->move(inside);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        m_framed = false;
        fit(window);
    }
    // The window manager frames and places a window after it shows, with moves and resizes.
    if (type == QEvent::Show || (!m_framed && (type == QEvent::Move || type == QEvent::Resize))) {
        QTimer::singleShot(0, window, [this, window] {
            fit(window);
            const QSize frame = decorations(window);
            m_framed = frame.width() > 0 || frame.height() > 0;
        });
    }
    return false;
}
