/*
 * Turns a text label into something that can be pressed: a left click or an activation key emits
 * activated(). Changes of focus and of the enabled state lead to showEnabledState, which derives
 * the whole style from the label's current state.
 */
#include "mainwindow/NavigationLabel.h"

#include "widgets/PressKeys.h"

#include <QEvent>
#include <QMouseEvent>

NavigationLabel::NavigationLabel(const QString& objectName, const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(8, 2, 8, 2);
    setFocusPolicy(Qt::TabFocus);
    showEnabledState();
}

void NavigationLabel::changeEvent(QEvent* event)
{
    // Setting a style sheet raises a change event of its own, so answering other types too would
    // recurse.
    if (event->type() == QEvent::EnabledChange)
        showEnabledState();
    QLabel::changeEvent(event);
}

void NavigationLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled())
        emit activated();
    QLabel::mousePressEvent(event);
}

void NavigationLabel::keyPressEvent(QKeyEvent* event)
{
    if (!PressKeys::presses(event)) {
        // The base class leaves other keys unhandled, so they can reach the parent.
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    emit activated();
}

void NavigationLabel::focusInEvent(QFocusEvent* event)
{
    showEnabledState();
    QLabel::focusInEvent(event);
}

void NavigationLabel::focusOutEvent(QFocusEvent* event)
{
    showEnabledState();
    QLabel::focusOutEvent(event);
}

void NavigationLabel::showEnabledState()
{
    const QString colour = isEnabled() ? QStringLiteral("color: rgb(0, 0, 0);") : QStringLiteral("color: #C2C2C2;");
    setStyleSheet(hasFocus() ? colour + QStringLiteral(" text-decoration: underline;") : colour);
}
