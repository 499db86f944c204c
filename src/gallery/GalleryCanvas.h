#pragma once

#include <QCache>
#include <QImage>
#include <QWidget>

// The large picture of the gallery entry shown, fitted into the canvas in its own proportions and
// centred. Pictures are decoded elsewhere at the size they take on the canvas, never at their
// own, and kept by key so that showing one again is instant.
class GalleryCanvas : public QWidget {
    Q_OBJECT
public:
    explicit GalleryCanvas(const QString& objectName, QWidget* parent = nullptr);

    // Shows the picture of `key` decoded elsewhere for a canvas of `bound`, and keeps it while
    // that is the canvas's size; a null picture (the bytes were none) empties the canvas.
    void showRead(const QString& key, const QImage& picture, QSize bound);
    // Shows the picture of `key` decoded before at the current size; false when there is none.
    bool showKept(const QString& key);
    // Shows a picture decoded elsewhere for the canvas's size, kept for no key; a null one empties the canvas.
    void showTaken(const QImage& picture);
    // Keeps `picture`, decoded elsewhere for the canvas's present size, as the picture of `key`.
    void keep(const QString& key, const QImage& picture);
    void clear();
    // The picture `key` is gone or changed: it must be decoded again.
    void forget(const QString& key);

    const QImage& shown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString cacheKey(const QString& key) const;

    QImage m_shown;
    QCache<QString, QImage> m_kept; // cost: bytes
};
