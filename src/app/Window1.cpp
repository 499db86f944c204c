/*
 * Shows one picture in a top-level window. Run() hands the picture over before show(), so the
 * first paint already has it, and each paint draws it anew into the window's current rectangle.
 */
#include "app/Window1.h"

#include "widgets/PictureFit.h"
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

Window1::Window1(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Foto"));
    // Closing deletes the viewer, so a pointer kept from Run() is valid only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 480);
    // Comes after resize(), since the position is worked out from the window's size.
    placeOnScreen();
}

Window1* Window1::Run(const QPixmap& picture)
{
    Q_ASSERT_X(!picture.isNull(), "Window1::Run", "the viewer needs a picture");
    auto* viewer = new Window1;
    viewer->m_picture = picture;
    viewer->show();
    return viewer;
}

// Centred across, and two fifths of the free height from the top.
void Window1::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // On a free area of 1920 by 1080 from 0,0, the 720 by 480 window goes to x = 1200 / 2 = 600
    // and y = 600 / 2.5 = 240.
    const QPoint rule(available.left() + (available.width() - width()) / 2,
                      available.top() + int((available.height() - height()) / 2.5));
    move(WindowPlacement::keptInside(rule, size(), available));
}

void Window1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PictureFit::draw(painter, rect(), m_picture);
}
