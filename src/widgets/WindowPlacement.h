#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the secondary windows open on the main screen (the first screen, at its full size).
namespace WindowPlacement {

// Centred across, with two fifths of the free height above the window: left = Ws / 2 − W / 2,
// top = Hs / 2.5 − H / 2.5, each truncated toward zero (so −103.5 gives −103).
QPoint aboveCentre(const QSize& screen, const QSize& window);
// Centred both ways: the top uses / 2 as well.
QPoint centre(const QSize& screen, const QSize& window);

// The top left corner that moves a window of `frame` size standing at `topLeft` the least so
// that it lies wholly inside `available`; one larger than `available` keeps its top left corner
// in view. An invalid `available` leaves the corner as it is.
QPoint keptInside(const QPoint& topLeft, const QSize& frame, const QRect& available);
// The top left corner of a window of `frame` size centred over `owner` (over `available` when
// `owner` is not valid), kept inside `available`.
QPoint centredOver(const QSize& frame, const QRect& owner, const QRect& available);

// Moves `window` to that place on the main screen, by its current size, kept inside the
// screen's available area.
void placeAboveCentre(QWidget* window);
void placeCentred(QWidget* window);

} // namespace WindowPlacement
