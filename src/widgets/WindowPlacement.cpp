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
    const double top = screen.height() / topDivisor - window.height() / topDivisor;
    return QPoint(int(left), int(top));
}

QSize mainScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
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

void placeAboveCentre(QWidget* window)
{
    window->move(aboveCentre(mainScreenSize(), window->size()));
}

void placeCentred(QWidget* window)
{
    window->move(centre(mainScreenSize(), window->size()));
}

} // namespace WindowPlacement
