#pragma once

#include <QLabel>
#include <QPixmap>

// The picture an empty record list shows over itself: it covers the whole list at whatever size
// the window gives it, the picture scaled to the list's width and centred, and lets the pointer
// through to the list.
class EmptyListPicture : public QLabel {
    Q_OBJECT
public:
    EmptyListPicture(const QString& objectName, const QPixmap& picture, QWidget* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverList();

    QPixmap m_picture;
};
