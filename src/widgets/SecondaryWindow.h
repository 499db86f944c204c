#pragma once

class QLabel;
class QRect;
class QSize;
class QString;
class QWidget;

// Where secondary windows open and how wide they are: centred over the window they belong to
// (the main window, or the sign-in window before it), and never so narrow that the window
// manager has to cut their title.
namespace SecondaryWindow {

// The width at which a title bar shows `title` whole beside the window manager's buttons.
int titleWidth(const QString& title);

// Makes `window` at least titleWidth() of its title wide.
void fitTitle(QWidget* window);

// Moves `window` so that it stands centred over `owner`'s window (the main window when `owner`
// is null), wholly inside that screen's available area.
void centreOver(QWidget* window, const QWidget* owner);

// The main window when it is shown, otherwise the active window; null when there is neither.
const QWidget* mainWindow();

// Fits the title, centres `window` over `owner` and shows it in front, without waiting.
void showOver(QWidget* window, const QWidget* owner);

// The frame of the small windows of the record pages: their name, their title, a white
// background, their design size, and deletion when the user closes them.
void setUp(QWidget* window, const QString& objectName, const QString& title, const QSize& size);

// The large heading at the top of a small window ("Label1"), in its own light face, wrapping
// onto a second line when it needs one.
QLabel* heading(const QString& text, QWidget* window, const QRect& geometry);

} // namespace SecondaryWindow
