#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where the secondary windows open on the main screen (the first screen, at its full size).
namespace WindowPlacement {

// Centred across, with two fifths of the free height above the window: left = Ws / 2 − W / 2,
// top = Hs / 2.5 − H / 2.5, each truncated toward zero (so −103.5 gives −103).
QPoint aboveCentre(const QSize& screen, const QSize& window);
// Centred both ways: the top uses / 2 as well.
QPoint centre(const QSize& screen, const QSize& window);

// Moves `window` to that place on the main screen, by its current size.
void placeAboveCentre(QWidget* window);
void placeCentred(QWidget* window);

} // namespace WindowPlacement
