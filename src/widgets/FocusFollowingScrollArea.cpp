#include "widgets/FocusFollowingScrollArea.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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
    m_focusChanges = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

// The content, deleted after this, moves the keyboard as it goes: nothing follows it any more.
FocusFollowingScrollArea::~FocusFollowingScrollArea()
{
    disconnect(m_focusChanges);
    disconnect(m_cursorMoves);
}

bool FocusFollowingScrollArea::holds(const QWidget* control) const
{
    return control && widget() && widget()->isAncestorOf(control) && control->isVisible();
}

void FocusFollowingScrollArea::followFocus(QWidget* focused)
{
    disconnect(m_cursorMoves);
    m_focused = holds(focused) ? focused : nullptr;
    if (!m_focused)
        return;
    // Queued: the text is laid out anew, its cursor in its new place, once the key is handled.
    if (auto* line = qobject_cast<QLineEdit*>(m_focused.data()))
        m_cursorMoves = connect(line, &QLineEdit::cursorPositionChanged, this, &FocusFollowingScrollArea::showCursor, Qt::QueuedConnection);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_focused.data()))
        m_cursorMoves = connect(plain, &QPlainTextEdit::cursorPositionChanged, this, &FocusFollowingScrollArea::showCursor, Qt::QueuedConnection);
    else if (auto* rich = qobject_cast<QTextEdit*>(m_focused.data()))
        m_cursorMoves = connect(rich, &QTextEdit::cursorPositionChanged, this, &FocusFollowingScrollArea::showCursor, Qt::QueuedConnection);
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
