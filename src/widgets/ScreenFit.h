#pragma once

#include <QObject>

class QWidget;

// Keeps a window, its frame included, inside the available area of its screen: no larger than
// that area and wholly on it, from the moment it shows and again once the window manager has
// framed it. Where the user moves it afterwards is the user's choice. A maximised or full-screen
// window is the window manager's.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Fits `window` now and watches it for as long as it lives.
    static void keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static void fit(QWidget* window);

    bool m_framed = false;
};
