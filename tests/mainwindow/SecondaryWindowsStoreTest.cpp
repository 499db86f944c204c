/*
 * Checks that four windows editing records store what was typed however they are closed. A shared
 * table gives, for each window, how to open it, what to type and the query that reads the value
 * back, and both tests run through that table. The first test opens and closes the windows one at
 * a time; the second leaves all of them open and closes the main window over them. The fixture
 * inserts patient 1, whose row two of the entries edit, and reads results through a connection
 * separate from the one the windows use.
 */
#include "SecondaryWindows.h"
#include "SignedInTest.h"

#include "history/HistoryControls.h"
#include "pregnancy/ControlPrenatal.h"
#include "pregnancy/EstudiosGO.h"
#include "templates/Plantillas.h"
#include "widgets/IconButton.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// A window that edits records, what a user types into it and where that is stored.
struct EditingWindow {
    const char* name;
    std::function<QWidget*(Panel&)> open;
    std::function<void(QWidget*)> type;
    const char* storedQuery; // the typed value as "value"
    QString typed;
    // True for the template manager alone; for the others the first test skips its Escape round.
    bool escapeCloses;
};

// A failed ASSERT here returns from this helper only. The calling test goes on and fails later,
// when the stored value is compared.
void setField(QWidget* window, const char* name, const QString& text)
{
    auto* field = window->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_TRUE(field) << name;
    field->setText(text);
}

// Built on the first call and shared by reference afterwards. The order matters: the main window
// test finds the template manager at index 2.
const std::vector<EditingWindow>& editingWindows()
{
    static const std::vector<EditingWindow> windows = {
        {"Control Prenatal", [](Panel& panel) { return ControlPrenatal::open(&panel, QStringLiteral("1")); },
         [](QWidget* window) { setField(window, "hc_cp_emp", QStringLiteral("1/10/2026")); },
         "SELECT hc_cp_emp AS value FROM paciente WHERE paciente_ID=1", QStringLiteral("1/10/2026"), false},
        {"the studies of the clinical history",
         [](Panel& panel) { return EstudiosGO::openForHistory(&panel, QStringLiteral("1")); },
         [](QWidget* window) {
             HistoryControls::setText(window->findChild<QWidget*>(QStringLiteral("hc_mastografia")), QStringLiteral("BI-RADS 1"));
         },
         "SELECT hc_mastografia AS value FROM paciente WHERE paciente_ID=1", QStringLiteral("BI-RADS 1"), false},
        {"the template manager", [](Panel&) { return Plantillas::open(); },
         [](QWidget* window) {
             // The press comes before the name is typed. Closing then stores through an UPDATE, as
             // the trigger in the last test relies on, so a row must exist by that time.
             QTest::mousePress(window->findChild<IconButton*>(QStringLiteral("Canvas2")), Qt::LeftButton);
             setField(window, "TextFieldNombre", QStringLiteral("Receta breve"));
         },
         "SELECT pl_nombre AS value FROM plantillas", QStringLiteral("Receta breve"), true},
        {"the print settings",
         [](Panel& panel) {
             panel.Menu_Action(QStringLiteral("ImpConfig"));
             // value(0) gives a null pointer when the list is empty, which the callers'
             // ASSERT_TRUE catches.
             return SecondaryWindows::open(QStringLiteral("ConfigurarImpresion")).value(0);
         },
         [](QWidget* window) { setField(window, "doc_tl_top", QStringLiteral("3.5")); },
         "SELECT doc_tl_top AS value FROM config WHERE ID=1", QStringLiteral("3.5"), false},
    };
    return windows;
}

class SecondaryWindowsStoreTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // tested before the database is used.
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) VALUES (1, 'Luna', 'Ana')"));
    }
    void TearDown() override
    {
        // Closing a window can store its contents, so the windows go before the base class tears
        // down what they work on.
        SecondaryWindows::closeAll();
        SignedInTest::TearDown();
    }

    // What the query finds, read by another connection.
    QString storedBy(const char* query)
    {
        std::optional<RecordSet> rows = reader().SQLSelect(QLatin1String(query));
        EXPECT_TRUE(rows && !rows->AfterLastRow()) << query;
        // Without a row the result is an empty string, so the caller's comparison fails instead of
        // reading a missing record.
        return rows && !rows->AfterLastRow() ? rows->Text(QStringLiteral("value")) : QString();
    }
};

// The title bar's close, and Escape where the window takes it, store what was typed, as the
// window's own store or return icon does.
TEST_F(SecondaryWindowsStoreTest, EveryWayOutOfAWindowStoresWhatWasTyped)
{
    for (const EditingWindow& editing : editingWindows()) {
        for (const bool byEscape : {false, true}) {
            if (byEscape && !editing.escapeCloses)
                continue;
            SCOPED_TRACE(std::string(editing.name) + (byEscape ? ", Escape" : ", the title bar"));
            // The template manager runs twice. Without this, the row stored by its title bar round
            // would let the Escape round pass even if Escape stored nothing.
            execute(QStringLiteral("DELETE FROM plantillas"));
            // Becomes null if the window deletes itself on closing, which is why the checks below
            // accept either a null pointer or a hidden window.
            QPointer<QWidget> window = editing.open(panel());
            ASSERT_TRUE(window);
            editing.type(window);
            if (byEscape) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
                // The key goes to the child that has the focus, as a real key press would, and to
                // the window itself when no child has it.
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }));
            } else
                window->close();
            EXPECT_TRUE(!window || !window->isVisible());
            EXPECT_EQ(storedBy(editing.storedQuery), editing.typed);
            EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'\n').toStdString();
            delete window;
        }
    }
}

// The main window's close (the way the session's end from outside goes too) stores every window
// open first; one whose store is refused keeps it open, with its typing, and the session.
TEST_F(SecondaryWindowsStoreTest, ClosingTheMainWindowStoresEveryWindowOpen)
{
    QList<QPointer<QWidget>> windows;
    for (const EditingWindow& editing : editingWindows()) {
        windows.append(editing.open(panel()));
        ASSERT_TRUE(windows.last()) << editing.name;
        editing.type(windows.last());
    }
    // Makes every UPDATE of a template fail while the other windows' tables stay writable, so
    // exactly one of the four stores is refused.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON plantillas BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    panel().findChild<QAction*>(QStringLiteral("Salir"))->trigger();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(database().IsOpen());
    ASSERT_TRUE(windows.at(2) && windows.at(2)->isVisible());
    EXPECT_EQ(windows.at(2)->findChild<QLineEdit*>(QStringLiteral("TextFieldNombre"))->text(), QStringLiteral("Receta breve"));

    execute(QStringLiteral("DROP TRIGGER refuse"));
    panel().findChild<QAction*>(QStringLiteral("Salir"))->trigger();
    EXPECT_FALSE(database().IsOpen());
    // The typed values are read after database() has closed, which works because storedBy uses the
    // other connection.
    for (const EditingWindow& editing : editingWindows())
        EXPECT_EQ(storedBy(editing.storedQuery), editing.typed) << editing.name;
}

} // namespace
