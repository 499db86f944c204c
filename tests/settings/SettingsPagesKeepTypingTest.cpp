/*
 * Runs one scenario over every listed way of leaving the account, practice and preferences pages
 * with unsaved typing. Each case names the field typed in, the column that stores it, a
 * neighbouring column that must not change and the step that leaves the page. The step is first
 * taken while a trigger blocks updates, and must then be stopped with one message and nothing
 * lost. After the trigger is dropped the same step is repeated, and must store the text and go on.
 */
#include "SignedInTest.h"

#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "settings/CuentaPage.h"
#include "widgets/IconButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

namespace {

// How the user leaves the page after typing.
enum Step { Close, Toolbar, BackIcon, Configure, OtherProfile };

struct Case {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    int page;
    const char* control;
    const char* table;
    const char* column;
    const char* untouched; // another column of the row, which the store must leave as it is
    const char* where;
    Step step;
    const char* target; // the toolbar item or the icon
    int pageAfter;      // where a store that worked leads
};

// PracticeShownAgain asks for the page that is already open: even then the text is stored, though
// the page does not change. Close and OtherProfile need no target.
const Case Cases[] = {
    {"AccountClose", PageIndex::Cuenta, "medico_universidad", "medico", "med_universidad", "med_cedula", "med_id = 1",
        Close, nullptr, PageIndex::Cuenta},
    {"AccountToolbar", PageIndex::Cuenta, "medico_universidad", "medico", "med_universidad", "med_cedula", "med_id = 1",
        Toolbar, "Centro", PageIndex::Centro},
    {"AccountBackIcon", PageIndex::Cuenta, "medico_universidad", "medico", "med_universidad", "med_cedula",
        "med_id = 1", BackIcon, "Canvas15", PageIndex::Pacientes},
    {"AccountOtherProfile", PageIndex::Cuenta, "medico_universidad", "medico", "med_universidad", "med_cedula",
        "med_id = 1", OtherProfile, nullptr, PageIndex::Cuenta},
    {"PracticeClose", PageIndex::Centro, "centro_web", "centro", "cen_pagina_web", "cen_slogan", "cen_id = 1", Close,
        nullptr, PageIndex::Centro},
    {"PracticeToolbar", PageIndex::Centro, "centro_web", "centro", "cen_pagina_web", "cen_slogan", "cen_id = 1",
        Toolbar, "Galeria", PageIndex::Galeria},
    {"PracticeShownAgain", PageIndex::Centro, "centro_web", "centro", "cen_pagina_web", "cen_slogan", "cen_id = 1",
        Toolbar, "Centro", PageIndex::Centro},
    {"PracticeConfigure", PageIndex::Centro, "centro_web", "centro", "cen_pagina_web", "cen_slogan", "cen_id = 1",
        Configure, "PushButton19", PageIndex::Preferencias},
    {"PreferencesClose", PageIndex::Preferencias, "patch_app", "config", "patch_app", "dialogo_impresion", "ID = 1",
        Close, nullptr, PageIndex::Preferencias},
    {"PreferencesToolbar", PageIndex::Preferencias, "patch_app", "config", "patch_app", "dialogo_impresion", "ID = 1",
        Toolbar, "Pacientes", PageIndex::Pacientes},
};

} // namespace

// Whatever way the user leaves a settings page, what was typed there is stored first, as its
// save icon would store it; a store that fails stops the step, says why once and keeps the text.
class SettingsPagesKeepTypingTest : public SignedInTest, public testing::WithParamInterface<Case> {
protected:
    void trigger(const char* item) { panel().toolbar()->findChild<QAction*>(QLatin1String(item))->trigger(); }

    void open(int page)
    {
        if (page == PageIndex::Cuenta) {
            trigger("Cuenta");
        } else {
            // Preferences are reached through the button on the practice page, so that page comes
            // first in both cases.
            trigger("Centro");
            if (page == PageIndex::Preferencias)
                QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton19")), Qt::LeftButton);
        }
        ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), page);
    }

    // Column values as SQL literals, so that NULL and the empty text differ.
    QString stored(const char* column)
    {
        const Case& c = GetParam();
        // Table, column and condition cannot be bound as parameters, so they are put into the
        // text; they come only from the fixed table above.
        std::optional<RecordSet> row = reader().SQLSelect(
            QStringLiteral("SELECT quote(%1) AS value FROM %2 WHERE %3")
                .arg(QLatin1String(column), QLatin1String(c.table), QLatin1String(c.where)));
        return row && !row->AfterLastRow() ? row->Text(QStringLiteral("value")) : QStringLiteral("<no row>");
    }

    void leave()
    {
        const Case& c = GetParam();
        switch (c.step) {
        case Close:
            panel().close();
            break;
        case Toolbar:
            trigger(c.target);
            break;
        case BackIcon:
            QTest::mousePress(find<IconButton>(QLatin1String(c.target)), Qt::LeftButton);
            break;
        case Configure:
            QTest::mouseClick(find<QPushButton>(QLatin1String(c.target)), Qt::LeftButton);
            break;
        case OtherProfile: {
            // The keyboard picks the next profile in the chooser.
            typeKeys(find<QComboBox>(QStringLiteral("PopupMenuMedico")), QString());
            // Down on the focused, closed combo box moves to the next row and counts as a user's
            // choice, so activated is emitted by Qt itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            break;
        }
        }
    }
};

TEST_P(SettingsPagesKeepTypingTest, LeavingStoresWhatWasTypedAndAFailedStoreStaysOnThePage)
{
    const Case& c = GetParam();
    // Gives the chooser a second profile for OtherProfile to move to. It has no university, which
    // the last check on the field relies on.
    execute(QStringLiteral("INSERT INTO medico (med_id, med_usuario, med_nombre) VALUES (5, 9, 'Dra. Ruiz')"));
    panel().cuenta().PopupMenuMedico_Open();
    open(c.page);
    // A fatal assertion inside open() ends only open(), so the test has to stop itself.
    if (HasFatalFailure())
        return;

    auto* control = find<QLineEdit>(QLatin1String(c.control));
    typeKeys(control, QStringLiteral("Tecleado"));
    // Taken from the field rather than assumed, since the field may have held text before the keys
    // arrived.
    const QString typed = control->text();
    ASSERT_TRUE(typed.contains(QStringLiteral("Tecleado")));
    const QString before = stored(c.column);
    const QString untouched = stored(c.untouched);
    // Placed after the page is open and the values are read, so the first update it meets is the
    // one made on leaving.
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                .arg(QLatin1String(c.table)));

    leave();
    // Comparing the whole list also catches the same failure being reported twice.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    // For Close this shows that the window refused to close and the session is still running; for
    // the other steps it must hold anyway.
    EXPECT_TRUE(database().IsOpen());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), c.page);
    EXPECT_EQ(control->text(), typed);
    EXPECT_EQ(stored(c.column), before);
    // The profile in use must not move on before its text is stored, or the text would belong to
    // the wrong row. The chooser has to fall back to it as well.
    EXPECT_EQ(Variables::MedicoID, QStringLiteral("1"));
    if (c.step == OtherProfile) {
        EXPECT_EQ(find<QComboBox>(QStringLiteral("PopupMenuMedico"))->currentText(), QStringLiteral("Dr"));
    }

    // Once the store can be made, the same step stores what was typed, and only that, and goes on.
    execute(QStringLiteral("DROP TRIGGER locked"));
    leave();
    // Still the one message from the blocked attempt, so the successful step adds none.
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
    // stored() returns an SQL literal, hence the quotes around the typed text.
    EXPECT_EQ(stored(c.column), QStringLiteral("'%1'").arg(typed));
    EXPECT_EQ(stored(c.untouched), untouched);
    // The window is closed now, so there is no page left to look at.
    if (c.step == Close)
        return;
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), c.pageAfter);
    if (c.step == OtherProfile) {
        EXPECT_EQ(Variables::MedicoID, QStringLiteral("5"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("PopupMenuMedico"))->currentText(), QStringLiteral("Dra. Ruiz"));
        // The field now shows the other profile, which has no university, so the typed text must
        // not be carried over.
        EXPECT_EQ(control->text(), QString());
    } else {
        // Coming back to the page must show the text that was stored.
        open(c.page);
        EXPECT_EQ(control->text(), typed);
    }
}

// Names each run after its case, so a failure reads AccountClose instead of a number.
INSTANTIATE_TEST_SUITE_P(Pages, SettingsPagesKeepTypingTest, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
