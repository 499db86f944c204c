#pragma once

#include <QPixmap>
#include <QWidget>

// A picture used as a button: "Nuevo", "Guardar", "Buscar" and the other page icons, and the
// value-list buttons (the same widget without a tooltip).
//
// It acts on the mouse press, not on the release, as the page icons always have, and leaves the
// keyboard where it was. Tab reaches it, and Space or Return then press it; while it has the
// keyboard a frame shows around it. A disabled button shows its picture faded and ignores the
// mouse and the keyboard. The picture is scaled to the widget's size, keeping its proportions;
// give the button a fixed size (page icons are 30 × 30).
class IconButton : public QWidget {
    Q_OBJECT
public:
    IconButton(const QString& objectName, const QPixmap& picture, const QString& toolTip,
               QWidget* parent = nullptr);

    // picture() is the pixmap given here (same cacheKey()), not the scaled copy on screen, so a
    // page can tell which picture a button shows.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    QSize sizeHint() const override;

signals:
    // The left button went down on the picture, or a press key while it has the keyboard.
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QPixmap m_scaled; // m_picture at the size last painted
};

// A 30 × 30 icon (or `size`) at `at` in its parent, for the secondary windows' fixed layouts.
IconButton* placedIcon(const char* objectName, const QPixmap& picture, const char* toolTip, QWidget* parent,
                       QPoint at, QSize size = QSize(30, 30));
