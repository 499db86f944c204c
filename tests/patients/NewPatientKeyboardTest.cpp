/*
 * Drives the patient button's menu as a user would, once by mouse and once by keyboard, and checks
 * that the next typing lands in the surnames field. Each way pairs a function that opens the menu
 * with one that picks the entry. The pick is queued before the menu opens, because an open menu
 * holds its caller until it closes.
 */
#include "PatientPageTest.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Chooses "Nuevo paciente" in the patient button's menu once it is open, as `choose` does.
void chooseNewPatientOnceOpen(std::function<void(QMenu& menu, QAction* entry)> choose)
{
    // A zero timer fires inside the open menu's own event loop, so this runs while the call that
    // opened it is still blocked.
    QTimer::singleShot(0, [choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the menu did not open";
        // For an empty menu value(0) gives null, which the next assertion reports.
        QAction* entry = menu->actions().value(0);
        ASSERT_TRUE(entry && entry->text() == QStringLiteral("Nuevo paciente"));
        choose(*menu, entry);
        // An open menu would keep the caller blocked, so it is closed once the failure is noted.
        if (menu->isVisible()) {
            ADD_FAILURE() << "the entry was not chosen";
            menu->close();
        }
    });
}

} // namespace

using NewPatientKeyboardTest = PatientPageTest;

// However "Nuevo paciente" is chosen, the surnames take what is typed next.
TEST_F(NewPatientKeyboardTest, TheNewPatientsSurnamesTakeTheKeyboard)
{
    auto* button = find<QToolButton>(QStringLiteral("PictureButton1"));
    ASSERT_TRUE(button);
    const struct {
        const char* way;
        std::function<void()> open;
        std::function<void(QMenu&, QAction*)> choose;
    } ways[] = {
        {"by mouse", [button] { button->showMenu(); },
         [](QMenu& menu, QAction* entry) {
             QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
         }},
        {"by keyboard: Space on the button, Down and Return",
         [button] {
             button->setFocus(Qt::TabFocusReason);
             QTest::keyClick(button, Qt::Key_Space);
         },
         [](QMenu& menu, QAction*) {
             // The entry is the menu's first, so one Down reaches it.
             QTest::keyClick(&menu, Qt::Key_Down);
             QTest::keyClick(&menu, Qt::Key_Return);
         }},
    };
    QApplication::setActiveWindow(&panel());
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        chooseNewPatientOnceOpen(way.choose);
        way.open();
        // The window manager gives the window back the keyboard once its menu has closed.
        QApplication::setActiveWindow(&panel());
        QLineEdit* surnames = field("papellidos");
        ASSERT_TRUE(QTest::qWaitFor([&] { return surnames->hasFocus(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
        // The keys go to whichever widget has the focus, not to the field directly.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hernandez"));
        EXPECT_EQ(surnames->text(), QStringLiteral("Hernandez"));
    }
}
