#pragma once

#include <QLabel>

// Over the bottom of the window, while a store waits for the practice's file: what waits, and for
// whom. The window goes on drawing meanwhile, so the user sees why nothing answers.
class LockNotice : public QLabel {
    Q_OBJECT
public:
    explicit LockNotice(QWidget* window);

    // Shows `text` over the window; an empty text hides the notice.
    void tell(const QString& text);
};
