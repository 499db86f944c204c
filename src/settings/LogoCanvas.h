#pragma once

#include <QWidget>

class QImage;

// Shows one of the practice's pictures stretched over the whole canvas in a light blue frame,
// and takes a picture file dropped on it. It paints the shared picture it was given, so it always
// shows what the printouts use; with no picture it shows nothing, frame included.
class LogoCanvas : public QWidget {
    Q_OBJECT
public:
    LogoCanvas(const QString& objectName, const QImage& picture, QWidget* parent = nullptr);

signals:
    // The first local file of a drop; the other files of a drop of several are ignored.
    void fileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& m_picture;
};
