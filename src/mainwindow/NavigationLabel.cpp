#include "mainwindow/NavigationLabel.h"

#include <QEvent>
#include <QMouseEvent>

NavigationLabel::NavigationLabel(const QString& objectName, const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(8, 2, 8, 2);
    showEnabledState();
}

void NavigationLabel::changeEvent(QEvent* event)
{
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

void NavigationLabel::showEnabledState()
{
    setStyleSheet(isEnabled() ? QStringLiteral("color: rgb(0, 0, 0);") : QStringLiteral("color: #C2C2C2;"));
}
