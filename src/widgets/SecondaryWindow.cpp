/*
 * Prepares secondary windows and brings them up in front of their owner. A page typically calls
 * setUp for the window's properties and design size, and showOver later. showOver widens the
 * window for its title, settles its size and position, puts it under ScreenFit's watch and only
 * then shows it. Each step builds on the size the step before it left, so their order matters.
 */
#include "widgets/SecondaryWindow.h"

#include "widgets/ScreenFit.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace SecondaryWindow {

namespace {

// The window icon and the minimise, maximise and close buttons of a common title bar.
constexpr int TitleBarDecorations = 160;

} // namespace

int titleWidth(const QString& title)
{
    // Title bars draw a bold face somewhat larger than the interface's.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    // A title 240 pixels wide in this font needs 240 + 160 = 400.
    return QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarDecorations;
}

void fitTitle(QWidget* window)
{
    const int needed = titleWidth(window->windowTitle());
    // The minimum is raised as well as the width, because centreOver shrinks a window to its
    // screen but not below its minimum size.
    if (window->minimumWidth() < needed)
        window->setMinimumWidth(needed);
    if (window->width() < needed)
        window->resize(needed, window->height());
}

void centreOver(QWidget* window, const QWidget* owner)
{
    if (!window->isVisible()) {
        // The size the window will show at: its layout may still widen it.
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
        window->resize(window->size().expandedTo(window->minimumSizeHint()));
    }
    // The owner may be a widget deep inside a page; its top-level window is what counts.
    const QWidget* anchor = owner ? owner->window() : mainWindow();
    const bool anchorShown = anchor && anchor->isVisible();
    // A window not shown yet has no frame: the window manager will give it the owner's.
    const QSize decorations = anchorShown ? anchor->frameGeometry().size() - anchor->size() : QSize(0, 0);
    const QSize frameAround = window->isVisible() ? window->frameGeometry().size() - window->size() : decorations;
    QScreen* screen = anchorShown ? anchor->screen() : window->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (available.isValid()) {
        // An available area of 1920 x 1040 and a frame of 2 x 32 leave 1918 x 1008 for the
        // contents. Where the minimum size is larger, it wins.
        const QSize room = (available.size() - frameAround).expandedTo(window->minimumSize());
        if (window->width() > room.width() || window->height() > room.height())
            window->resize(window->size().boundedTo(room));
    }
    // move() places the corner of the frame, not of the contents, so the centring has to reckon
    // with the whole frame.
    const QSize frame = window->size() + frameAround;
    window->move(WindowPlacement::centredOver(frame, anchorShown ? anchor->frameGeometry() : QRect(), available));
}

const QWidget* mainWindow()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("Panel"))
            return window;
    }
    return QApplication::activeWindow();
}

void setUp(QWidget* window, const QString& objectName, const QString& title, const QSize& size)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    // Closing deletes the window, so it must be created with new, and plain pointers to it dangle
    // afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAutoFillBackground(true);
    window->setPalette(QPalette(Qt::white));
    // An explicit resize sets WA_Resized, which makes centreOver skip adjustSize and keep this
    // size unless the layout needs more.
    window->resize(size);
}

QLabel* heading(const QString& text, QWidget* window, const QRect& geometry)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    QFont font(QStringLiteral("Poiret One"));
    font.setPixelSize(40);
    label->setFont(font);
    return label;
}

void showOver(QWidget* window, const QWidget* owner)
{
    fitTitle(window);
    centreOver(window, owner);
    // Watching starts before show(), so that the filter receives the Show event. Showing the same
    // window again adds no second watcher.
    ScreenFit::keep(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace SecondaryWindow
