/*
 * Tries three gestures on a name cell in each of two editors and expects a cell editor to open
 * again after a first one was dismissed. Two tables hold the openers and the gestures as
 * functions, and nested loops pair them into six rounds. A round opens its own window and closes
 * it at the end, so that no selection or open edit carries over.
 */
#include "EntryEditorTest.h"

#include "valuelists/EntryList.h"
#include "valuelists/Parametros.h"
#include "valuelists/Valores.h"

#include <QTableView>
#include <QTest>

#include <functional>

namespace {

class EntryGesturesTest : public EntryEditorTest {};

// The value-list editor and the record-field editor open an entry's name for editing by the
// same gestures, once a first edit was closed again.
TEST_F(EntryGesturesTest, ASecondClickADoubleClickAndF2EditTheName)
{
    store(QStringLiteral("civil"), QStringLiteral("Soltero"));
    store(QStringLiteral("menu_02"), QStringLiteral("Peso"));
    const struct {
        const char* editor;
        std::function<QWidget*()> open;
    } editors[] = {
        {"value lists", [] { return static_cast<QWidget*>(Valores::open(QStringLiteral("civil"))); }},
        {"record fields", [] { return static_cast<QWidget*>(Parametros::open(QStringLiteral("menu_02"))); }},
    };
    const struct {
        const char* gesture;
        std::function<void(EntryList*)> make;
    } gestures[] = {
        {"slow second click", [](EntryList* list) { SecondaryWindows::clickCell(list, 0, 2); }},
        {"double click",
         [](EntryList* list) {
             // Mouse events go to the viewport, which is what receives them in a Qt item view;
             // keys go to the view itself.
             QTest::mouseDClick(SecondaryWindows::view(list)->viewport(), Qt::LeftButton, {},
                                SecondaryWindows::cellCentre(list, 0, 2));
         }},
        {"F2", [](EntryList* list) { QTest::keyClick(SecondaryWindows::view(list), Qt::Key_F2); }},
    };
    for (const auto& editor : editors) {
        for (const auto& gesture : gestures) {
            SCOPED_TRACE(std::string(editor.editor) + ", " + gesture.gesture);
            QWidget* window = editor.open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            auto* list = window->findChild<EntryList*>(QStringLiteral("ListboxMenuValores"));
            SecondaryWindows::clickCell(list, 0, 2);
            ASSERT_TRUE(list->cellEditor());
            QTest::keyClick(list->cellEditor(), Qt::Key_Escape);
            // Without this wait the final check could be met by the first editor, still on its way
            // out.
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->cellEditor() == nullptr; }, 2000));
            // Past the double-click interval, so that the next click is not taken for a double click.
            QTest::qWait(QApplication::doubleClickInterval() + 50);

            gesture.make(list);
            // Polled because Qt's views start an edit by a click on a selected item only after a
            // delay.
            EXPECT_TRUE(QTest::qWaitFor([list] { return list->cellEditor() != nullptr; }, 2000));
            SecondaryWindows::closeAll();
        }
    }
}

} // namespace
