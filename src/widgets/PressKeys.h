#pragma once

#include <QKeyEvent>

// The keys that press a control the keyboard is on, as a button takes them: Space, Return and
// Enter, once per press (a held key does not repeat the action).
namespace PressKeys {

inline bool presses(const QKeyEvent* event)
{
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace PressKeys
