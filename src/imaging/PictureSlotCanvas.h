#pragma once

#include <QImage>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

// The canvas of one picture slot of an imaging report. It shows one of three things, and says
// which: the slot's picture (a copy no larger than the canvas, in the picture's proportions,
// painted fitted and centred), the drop-here placeholder of an empty slot, or nothing at all
// after the page was cleared. Only a slot that shows a picture is filled; the other two are empty.
class PictureSlotCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Shows { Nothing, EmptySlot, Picture };
    static constexpr int Side = 150;

    PictureSlotCanvas(const QString& objectName, int slot, QWidget* parent = nullptr);

    int slot() const { return m_slot; }
    Shows shows() const { return m_shows; }
    bool isFilled() const { return m_shows == Shows::Picture; }
    // What the canvas paints: the display copy, the placeholder, or a null picture.
    const QImage& backdrop() const { return m_backdrop; }

    // A `display` larger than the canvas is reduced to fit it, its proportions kept.
    void showPicture(const QImage& display);
    void showEmptySlot();
    void clearBackdrop();

signals:
    void pressed();
    // The pointer moved far enough with the button down on a filled slot to start a drag.
    void dragWanted();
    // A drag from a picture slot was dropped here.
    void dropped(const QMimeData* data);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_slot;
    Shows m_shows = Shows::Nothing;
    QImage m_backdrop;
    QPoint m_pressedAt;
    bool m_pressed = false;
};
