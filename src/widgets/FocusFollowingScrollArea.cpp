#include "widgets/FocusFollowingScrollArea.h"

#include <QApplication>
#include <QInputMethod>

namespace {

// Room kept around a control or a cursor brought into view, so that its frame and the line
// around the cursor show too.
constexpr int Margin = 12;

} // namespace

FocusFollowingScrollArea::FocusFollowingScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The room itself never takes the keyboard: it follows the control that has it.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    // Every text control of Qt reports its cursor's moves to the input method, typing included.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this,
            &FocusFollowingScrollArea::showCursor);
}

bool FocusFollowingScrollArea::holds(const QWidget* control) const
{
    return control && widget() && widget()->isAncestorOf(control) && control->isVisible();
}

void FocusFollowingScrollArea::followFocus(QWidget* focused)
{
    m_focused = holds(focused) ? focused : nullptr;
    if (!m_focused)
        return;
    // A control taller or wider than the room shows its start; the cursor then shows itself.
    ensureWidgetVisible(m_focused, Margin, Margin);
    showCursor();
}

void FocusFollowingScrollArea::showCursor()
{
    if (!m_focused || m_focused != QApplication::focusWidget() || !holds(m_focused)
        || !m_focused->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    const QRect cursor = m_focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (!cursor.isValid())
        return;
    const QPoint centre = m_focused->mapTo(widget(), cursor.center());
    ensureVisible(centre.x(), centre.y(), Margin + cursor.width() / 2, Margin + cursor.height() / 2);
}
