#pragma once

#include <QImage>
#include <QWidget>

class QMimeData;

// A canvas that shows one picture fitted into it, as large as it allows in the picture's
// proportions and centred: the capture preview and thumbnails, and the enlarged picture. It reports
// presses and, when asked to, dropped pictures.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    PictureCanvas(const QString& objectName, const QSize& size, QWidget* parent = nullptr);

    // Kept as a copy the size it is shown at; a null picture shows nothing.
    void showPicture(const QImage& picture);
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
};
