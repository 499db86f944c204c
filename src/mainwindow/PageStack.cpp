#include "mainwindow/PageStack.h"

#include <QLayout>

PageStack::PageStack(QWidget* parent)
    : QStackedWidget(parent)
{
    // The stack's layout would otherwise hold the stack at its largest page's minimum.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
}

QSize PageStack::sizeHint() const
{
    const QWidget* shown = currentWidget();
    return shown ? shown->sizeHint() : QStackedWidget::sizeHint();
}

QSize PageStack::minimumSizeHint() const
{
    const QWidget* shown = currentWidget();
    return shown ? shown->minimumSizeHint().expandedTo(shown->minimumSize()) : QStackedWidget::minimumSizeHint();
}
