/*
 * Checks a picture button by driving it with simulated mouse and key events and reading back what
 * it emits and paints. Plain-coloured pictures stand in for icons, so one sampled pixel tells
 * whether the picture, a faded blend or the background shows at that point. A signal spy counts
 * presses and is compared after each step; its counts are cumulative, so later expectations build
 * on earlier ones. The last test puts the button beside a text field in a window, because focus
 * needs somewhere else to be.
 */
#include "widgets/IconButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QPixmap filled(QSize size, const QColor& colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// A 30 × 30 button, shown, as the pages lay their icons out.
struct ShownButton {
    explicit ShownButton(const QPixmap& picture)
        : button(QStringLiteral("Canvas1"), picture, QStringLiteral("Guardar"))
    {
        button.setFixedSize(30, 30);
        button.show();
    }

    // Paints the button afresh on each call, so a colour read before a state change can be
    // compared with one read after it. With the fixed size, x and y run from 0 to 29.
    QColor pixel(int x, int y) { return button.grab().toImage().pixelColor(x, y); }

    IconButton button;
};

} // namespace

TEST(IconButtonTest, ActsWhenTheLeftButtonGoesDown)
{
    ShownButton shown(filled({30, 30}, Qt::red));
    QSignalSpy pressed(&shown.button, &IconButton::pressed);

    QTest::mousePress(&shown.button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1) << "on the press, before any release";
    QTest::mouseRelease(&shown.button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1) << "the release does nothing more";

    QTest::mouseClick(&shown.button, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1) << "only the left button acts";
}

TEST(IconButtonTest, DisabledButtonIgnoresThePressAndLooksFaded)
{
    ShownButton shown(filled({30, 30}, Qt::red));
    QSignalSpy pressed(&shown.button, &IconButton::pressed);
    const QColor enabledColour = shown.pixel(15, 15);

    shown.button.setEnabled(false);
    QTest::mousePress(&shown.button, Qt::LeftButton);

    EXPECT_EQ(pressed.count(), 0);
    const QColor disabledColour = shown.pixel(15, 15);
    EXPECT_EQ(enabledColour, QColor(Qt::red));
    // Pure red has a green part of 0, so a value above 100 can only come from something lighter
    // mixed into the picture.
    EXPECT_GT(disabledColour.green(), 100) << "the background shows through the faded picture";
}

TEST(IconButtonTest, KeepsTheGivenPictureAndShowsItScaledToFit)
{
    const QPixmap large = filled({300, 300}, Qt::red);
    ShownButton shown(large);

    // Equal cache keys mean the button hands back the caller's own picture data, not the copy
    // scaled for painting.
    EXPECT_EQ(shown.button.picture().cacheKey(), large.cacheKey());
    EXPECT_EQ(shown.pixel(1, 1), QColor(Qt::red)) << "a large picture fills the button";
    EXPECT_EQ(shown.pixel(28, 28), QColor(Qt::red));

    const QPixmap wide = filled({60, 30}, Qt::blue);
    shown.button.setPicture(wide);

    EXPECT_EQ(shown.button.picture().cacheKey(), wide.cacheKey());
    EXPECT_EQ(shown.pixel(15, 15), QColor(Qt::blue));
    // 60 × 30 fitted into 30 × 30 becomes 30 × 15, which leaves bands above and below: y = 15
    // falls in the picture, y = 2 in the upper band.
    EXPECT_NE(shown.pixel(15, 2), QColor(Qt::blue)) << "a wide picture keeps its proportions";
}

// The keyboard reaches the button by Tab, never by a click, and Space or Return press it once per press.
TEST(IconButtonTest, TabReachesItAndSpaceOrReturnPressIt)
{
    QWidget window;
    // The window owns both controls and deletes them when it goes out of scope.
    auto* field = new QLineEdit(&window);
    auto* button = new IconButton(QStringLiteral("Canvas1"), filled({30, 30}, Qt::red), QStringLiteral("Guardar"), &window);
    button->setGeometry(40, 0, 30, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QSignalSpy pressed(button, &IconButton::pressed);

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus()) << "a click leaves the keyboard in the field";
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(button, key);
    // One from the mouse press above and one from each of the three keys.
    EXPECT_EQ(pressed.count(), 4);
    QTest::keyPress(button, Qt::Key_Space);
    // The last argument marks the event as an auto-repeat, as sent while a key is held down; the
    // count rises to 5 from the first key press alone.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(button, &held);
    EXPECT_EQ(pressed.count(), 5) << "a held key presses once";
}
