#include "history/ActionLabel.h"

#include "widgets/PressKeys.h"

#include <QMouseEvent>

ActionLabel::ActionLabel(const QString& objectName, const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ActionLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

void ActionLabel::keyPressEvent(QKeyEvent* event)
{
    if (!PressKeys::presses(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    emit pressed();
}

void ActionLabel::focusInEvent(QFocusEvent* event)
{
    underline(true);
    QLabel::focusInEvent(event);
}

void ActionLabel::focusOutEvent(QFocusEvent* event)
{
    underline(false);
    QLabel::focusOutEvent(event);
}

void ActionLabel::underline(bool shown)
{
    QFont underlined = font();
    underlined.setUnderline(shown);
    setFont(underlined);
}
