/*
 * Checks how a RecordSearch turns its text and date into the start of a search, and what
 * Buscar::ask() returns when the dialog is confirmed or rejected. ask() does not return while its
 * modal dialog is open, so each dialog test queues a zero-delay timer first; its lambda runs
 * inside the dialog's event loop, finds the dialog and operates it.
 */
#include "SolstraTest.h"

#include "app/Variables.h"
#include "dialogs/Buscar.h"
#include "dialogs/RecordDatePicker.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using BuscarTest = SolstraTest;

// The lists that search by the start of a text take the search text, or the typed date year
// first, whole or in part.
TEST_F(BuscarTest, StartTextFromTheTextOrTheTypedDate)
{
    const struct {
        const char* text;
        const char* date;
        const char* start;
    } cases[] = {
        {"Ramírez", "05/03/2024", "Ramírez"}, // the text wins
        {"   ", "", "   "},                   // kept as typed
        {"%", "", "%"},
        {"", "05/03/2024", "2024-03-05"},
        {"", "5-3-2024", "2024-03-05"},
        {"", "3/2024", "2024-03"},
        {"", "2024", "2024"},
        {"", "31/02/2024", "2024-02-31"}, // not rolled over into March
        {"", "aa/bb/cccc", "0000-00-00"},
        {"", "", ""}, // nothing typed: no search
    };
    for (const auto& typed : cases) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((RecordSearch{QString::fromUtf8(typed.text), QString::fromUtf8(typed.date)}.startText()),
                  QString::fromUtf8(typed.start))
            << typed.text << " | " << typed.date;
    }
}

TEST_F(BuscarTest, ReturnSearchesWithWhatWasTyped)
{
    QWidget window;
    window.show();
    QString seenPlaceholder;
    // Both flags start at the opposite of what is expected, so the test fails if the lambda never
    // reaches the dialog's fields.
    bool masked = true;
    bool inertPicker = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Buscar*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* date = dialog->findChild<QLineEdit*>(QStringLiteral("TextField4"));
        seenPlaceholder = date->placeholderText();
        masked = !date->inputMask().isEmpty();
        inertPicker = !dialog->findChild<RecordDatePicker*>(QStringLiteral("CocoaControlBuscar"))->isEnabled()
                      && !dialog->findChild<QLineEdit*>(QStringLiteral("CocoaControlMBS1"))->isEnabled();
        QTest::keyClicks(date, QStringLiteral("7-11-2025"));
        QTest::keyClick(date, Qt::Key_Return);
    });
    const RecordSearch answer = Buscar::ask(&window);
    EXPECT_EQ(answer.text, QString());
    // The date comes back as typed; putting it year first is left to startText().
    EXPECT_EQ(answer.date, QStringLiteral("7-11-2025"));
    EXPECT_EQ(seenPlaceholder, QStringLiteral("dd/mm/aaaa"));
    EXPECT_FALSE(masked);
    EXPECT_TRUE(inertPicker);
    // The global belongs to the date picker, which is disabled here, so typing a date must leave
    // it empty.
    EXPECT_TRUE(Variables::vBuscar.isEmpty());
}

TEST_F(BuscarTest, ClosedWithoutTheButtonMeansNoSearch)
{
    QWidget window;
    window.show();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<Buscar*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // Text is typed before the dialog is rejected, so an empty answer shows that it was
        // discarded.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("TextField3")), QStringLiteral("algo"));
        dialog->reject();
    });
    EXPECT_TRUE(Buscar::ask(&window).isEmpty());
}

} // namespace
