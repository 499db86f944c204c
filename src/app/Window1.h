#pragma once

#include <QPixmap>
#include <QWidget>

// The picture viewer: a resizable window that shows one picture fitted and centred in it, in the
// picture's own proportions, however the window is sized.
class Window1 : public QWidget {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);

    // Shows `picture` in a new viewer without waiting; the viewer deletes itself when closed.
    static Window1* Run(const QPixmap& picture);

    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeOnScreen();

    QPixmap m_picture;
};
