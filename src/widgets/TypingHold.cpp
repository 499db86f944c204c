/*
 * Keeps a click on a disabled text field and the keys that follow it, then replays them once the
 * field can take them. hold() puts an event filter on the line and plain text fields given; a
 * press on a disabled one adds a filter on the whole application, which copies key events into
 * m_keys. release() hands those over and drop() discards them. Both leave nothing held, so hold()
 * has to be called again for the next wait.
 */
#include "widgets/TypingHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Typing goes on after the record's text: the click fell on an empty, disabled field.
void moveToTheEnd(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->end(false);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->moveCursor(QTextCursor::End);
}

} // namespace

TypingHold::TypingHold(QObject* parent)
    : QObject(parent)
{
}

TypingHold::~TypingHold()
{
    drop();
}

void TypingHold::hold(const QList<QWidget*>& fields)
{
    drop();
    for (QWidget* field : fields) {
        auto* plain = qobject_cast<QPlainTextEdit*>(field);
        if (!plain && !qobject_cast<QLineEdit*>(field))
            continue;
        m_held.append(field);
        field->installEventFilter(this);
        // A plain text field is clicked on its viewport.
        if (plain)
            plain->viewport()->installEventFilter(this);
    }
}

void TypingHold::release()
{
    // Taken out first, because drop() clears these members. drop() has to come before the replay:
    // while the capture lasts, eventFilter() would swallow the replayed keys and store them again.
    const QPointer<QWidget> clicked = m_clicked;
    const bool keyboardThere = m_capturing;
    const std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(m_keys);
    drop();
    if (!clicked || !clicked->isEnabled() || !clicked->isVisible())
        return;
    if (keyboardThere)
        clicked->setFocus(Qt::MouseFocusReason);
    moveToTheEnd(clicked);
    for (const std::unique_ptr<QKeyEvent>& key : keys) {
        // Handling a key can delete the field, so the guarded pointer is tested again before each
        // send.
        if (!clicked)
            return;
        QCoreApplication::sendEvent(clicked, key.get());
    }
}

void TypingHold::drop()
{
    for (const QPointer<QWidget>& field : std::as_const(m_held)) {
        if (!field)
            continue;
        field->removeEventFilter(this);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(field.data()))
            plain->viewport()->removeEventFilter(this);
    }
    m_held.clear();
    // m_capturing is true just while the application filter is installed, so the two change
    // together.
    if (m_capturing)
        qApp->removeEventFilter(this);
    m_capturing = false;
    m_clicked.clear();
    m_keys.clear();
}

QWidget* TypingHold::heldFieldOf(QObject* watched) const
{
    for (const QPointer<QWidget>& field : m_held) {
        if (field && (field == watched || (qobject_cast<QPlainTextEdit*>(field.data())
                                           && static_cast<QPlainTextEdit*>(field.data())->viewport() == watched)))
            return field;
    }
    return nullptr;
}

bool TypingHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        QWidget* field = heldFieldOf(watched);
        if (field && !field->isEnabled()) {
            if (!m_capturing)
                qApp->installEventFilter(this);
            m_capturing = true;
            m_clicked = field;
            m_keys.clear(); // kept only for the field clicked last
            return true;
        }
        // A click anywhere else: the keys typed from now on are for what was clicked, and the
        // keyboard stays there; those typed before still go into the field.
        if (m_capturing && !field) {
            qApp->removeEventFilter(this);
            m_capturing = false;
        }
        return false;
    }
    if (m_capturing && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* target = qobject_cast<QWidget*>(watched);
        // Keys bound for another window pass through, and so do those delivered to objects that
        // are not widgets.
        if (target && target->window() == m_clicked->window()) {
            // The event belongs to its sender and does not outlive its delivery, so a copy is
            // kept.
            m_keys.push_back(std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(static_cast<QKeyEvent*>(event)->clone())));
            return true;
        }
    }
    return false;
}
