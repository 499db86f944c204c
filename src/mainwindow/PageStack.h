#pragma once

#include <QStackedWidget>

// The main window's page container, sized by the page it shows rather than by the largest of
// its pages: a page that fits the room never scrolls because another one would not.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
