#pragma once

#include <QPixmap>
#include <QWidget>

// The picture shown over the window while a record list is empty. Clicks pass through it to the
// page below, so an empty list never blocks the page's own buttons, and it shows only while the
// patient page is the page shown, so it never hides the controls of another page.
class EmptyStateOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint OutOfView{5000, 5000};

    explicit EmptyStateOverlay(QWidget* parent);

    const QPixmap& backdrop() const { return m_backdrop; }
    void setBackdrop(const QPixmap& backdrop);
    // Shows the backdrop over the window at the top-left corner.
    void showAtOrigin();
    // Shows the backdrop wherever the overlay stands now.
    void showWhereItIs();
    // Removes the backdrop and moves the overlay where it is never seen.
    void clearAndMoveAway();
    // Follows the page container: visible, when placed, only over the patient page.
    void followPage(bool patientPageShown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
    bool m_wanted = false; // a list asked for the picture
    bool m_overPatientPage = true;
};
