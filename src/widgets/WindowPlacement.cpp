/*
 * Works out top left corners from plain sizes and rectangles, and moves a window to one of them on
 * the primary screen. Both placing rules share place() and differ just in the divisor for the
 * height. The result is measured on the full screen, then passed through keptInside() with the
 * smaller available area.
 */
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

namespace {

QPoint place(const QSize& screen, const QSize& window, double topDivisor)
{
    // int() truncates toward zero, as the rule asks.
    const double left = screen.width() / 2.0 - window.width() / 2.0;
    // With a divisor of 2.5, a screen 768 high and a window 400 high give 307.2 − 160 = 147.2, so
    // 147.
    const double top = screen.height() / topDivisor - window.height() / topDivisor;
    return QPoint(int(left), int(top));
}

void placeOnMainScreen(QWidget* window, double topDivisor)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint rule = place(screen->geometry().size(), window->size(), topDivisor);
    window->move(keptInside(rule, window->size(), screen->availableGeometry()));
}

} // namespace

QPoint aboveCentre(const QSize& screen, const QSize& window)
{
    return place(screen, window, 2.5);
}

QPoint centre(const QSize& screen, const QSize& window)
{
    return place(screen, window, 2.0);
}

QPoint keptInside(const QPoint& topLeft, const QSize& frame, const QRect& available)
{
    if (!available.isValid())
        return topLeft;
    QRect placed(topLeft, frame);
    // Left and top are set last so that they win when the frame is too large: 1200 wide in 0 to
    // 999 first goes to left −200, then back to 0.
    placed.moveRight(qMin(placed.right(), available.right()));
    placed.moveBottom(qMin(placed.bottom(), available.bottom()));
    placed.moveLeft(qMax(placed.left(), available.left()));
    placed.moveTop(qMax(placed.top(), available.top()));
    return placed.topLeft();
}

QPoint centredOver(const QSize& frame, const QRect& owner, const QRect& available)
{
    QRect placed(QPoint(), frame);
    placed.moveCenter(owner.isValid() ? owner.center() : available.center());
    return keptInside(placed.topLeft(), frame, available);
}

void placeAboveCentre(QWidget* window)
{
    placeOnMainScreen(window, 2.5);
}

void placeCentred(QWidget* window)
{
    placeOnMainScreen(window, 2.0);
}

} // namespace WindowPlacement
