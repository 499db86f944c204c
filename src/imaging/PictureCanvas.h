#pragma once

#include <QImage>
#include <QWidget>

class QMimeData;

// A canvas that shows one picture stretched over it (the capture preview and the capture
// thumbnails) or fitted into it in its proportions (the enlarged picture). It reports presses
// and, when asked to, dropped pictures.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    PictureCanvas(const QString& objectName, const QSize& size, QWidget* parent = nullptr);

    // Stretched to the canvas; a null picture shows nothing.
    void showPicture(const QImage& picture);
    // Made as large as the canvas allows in its own proportions, centred; a null picture shows nothing.
    void showPictureFitted(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    void acceptPictureDrops() { setAcceptDrops(true); }

signals:
    void pressed(const QPoint& at);
    void pictureDropped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage m_picture;
    QPoint m_corner; // where the picture's top left corner is drawn
};
