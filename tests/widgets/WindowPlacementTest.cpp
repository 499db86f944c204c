/*
 * Checks the arithmetic that places a window's top left corner, using plain rectangles instead of
 * a real screen. Both tests walk a table of cases: one centres a frame over an owner, the other
 * applies a screen rule and then limits its result to the available area.
 */
#include "widgets/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// A laptop's screen less its panel, and a large desktop screen less its panel.
const QRect SmallScreen(0, 0, 1366, 728);
const QRect LargeScreen(0, 0, 2560, 1400);

QRect placed(const QPoint& topLeft, const QSize& frame)
{
    return QRect(topLeft, frame);
}

} // namespace

TEST(WindowPlacementTest, SheetsStandCentredOverTheMainWindowAndInsideTheScreen)
{
    struct Case {
        const char* what;
        QSize frame;
        QRect owner;
        QRect available;
        QPoint expected;
    };
    // Centring adds half the size difference to the owner's corner, then the area limits the
    // result: the second case gives 1800 + (960 - 912) / 2 = 1824, pulled back to 2560 - 912 =
    // 1648.
    const Case cases[] = {
        {"over a main window in the middle of a large screen", {912, 550}, {640, 200, 1280, 1000}, LargeScreen, {824, 425}},
        {"main window partly past the right edge", {912, 550}, {1800, 100, 960, 900}, LargeScreen, {1648, 275}},
        {"main window larger than a small screen", {912, 550}, {0, 0, 1400, 1030}, SmallScreen, {244, 178}},
        {"main window pushed past the bottom", {600, 480}, {300, 400, 1000, 700}, SmallScreen, {500, 248}},
        {"no main window: the middle of the screen", {600, 480}, QRect(), SmallScreen, {383, 124}},
        {"larger than the screen: top left corner in view", {1500, 900}, {0, 0, 1366, 728}, SmallScreen, {0, 0}},
        {"a screen left of the first one", {1000, 480}, {-1280, -200, 900, 700}, QRect(-1280, 30, 1280, 994),
         {-1280, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint corner = WindowPlacement::centredOver(c.frame, c.owner, c.available);
        EXPECT_EQ(corner, c.expected);
        // A frame larger than the area cannot be contained, so the 1500 by 900 case checks only
        // its corner.
        if (c.frame.width() <= c.available.width() && c.frame.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(placed(corner, c.frame)));
        }
    }
}

TEST(WindowPlacementTest, TheScreenRulesAreKeptInsideTheAvailableArea)
{
    struct Case {
        const char* what;
        QSize screen;
        QSize window;
        QRect available;
        QPoint expected;
    };
    // Across, the rule centres: (2560 - 724) / 2 = 918. Down, 364 is two fifths of the free 1440 -
    // 530 = 910, so the window sits above the middle.
    const Case cases[] = {
        // The rule's own place where it fits.
        {"large screen", {2560, 1440}, {724, 530}, LargeScreen, {918, 364}},
        // The rule alone would put the top edge above the screen.
        {"taller than a small screen", {1366, 768}, {912, 1015}, SmallScreen, {227, 0}},
        {"wider than a small screen", {1366, 768}, {1500, 530}, SmallScreen, {0, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::keptInside(WindowPlacement::aboveCentre(c.screen, c.window), c.window, c.available),
                  c.expected);
    }
}
