#pragma once

#include <QPixmap>
#include <QWidget>

// The picture shown over the window while a record list is empty. Clicks pass through it to the
// page below, so an empty list never blocks the page's own buttons.
class EmptyStateOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint OutOfView{5000, 5000};

    explicit EmptyStateOverlay(QWidget* parent);

    const QPixmap& backdrop() const { return m_backdrop; }
    void setBackdrop(const QPixmap& backdrop);
    // Shows the backdrop over the window at the top-left corner.
    void showAtOrigin();
    // Removes the backdrop and moves the overlay where it is never seen.
    void clearAndMoveAway();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
};
