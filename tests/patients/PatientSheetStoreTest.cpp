/*
 * Exercises when edits in the patient sheet reach the paciente table and when the table must stay
 * as it is. The tests drive the widgets through the PatientPageTest fixture with keys, clicks and
 * menu entries, then read rows back with stored() and check the list, the current patient id and
 * the scripted dialog messages. storePatients() refills the table and showPatientOne() then puts
 * patient 1 in the sheet, in that order, because the list has to show the fresh rows. clearings()
 * supplies the ways out of the sheet that two tests loop over, once with typed changes and once
 * without.
 */
#include "PatientPageTest.h"
#include "SlowDisk.h"

#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/NavigationLabel.h"
#include "widgets/RecordList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

// Seeded as visita. A store stamps that column, so a row still holding this value was not written
// by the sheet.
const QString Earlier = QStringLiteral("2020-01-01 08:00:00");
// Has to agree with the fixture's clock, which nothing here sets; the ages expected below hang on
// the same day.
const QString Now = QStringLiteral("2026-03-15 10:30:00");

// Patient 1 with stored texts a save of the whole sheet would rewrite, and patient 2.
class PatientSheetStoreTest : public PatientPageTest {
protected:
    void storePatients()
    {
        // Lets a loop call this again for each case without keys 1 and 2 colliding.
        execute(QStringLiteral("DELETE FROM paciente"));
        // The zeros in 05/03/1980 and the age of 40 are texts a full save would turn into 5/3/1980
        // and 46 years, so a rewrite of columns nobody touched shows up.
        storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"paciente_nacimiento", "05/03/1980"},
                         {"paciente_edad", "40 años"}, {"paciente_star", "1"}, {"creacion", "2025-01-01 10:00:00"},
                         {"visita", Earlier}});
        // The later creacion puts this patient above patient 1, and the equal paciente_star keeps
        // both under the same heart criterion.
        storePatient(2, {{"paciente_apellidos", "Dos"}, {"paciente_nombre", "Bea"}, {"paciente_star", "1"},
                         {"creacion", "2025-02-01 10:00:00"}, {"visita", Earlier}});
    }

    // Lists both patients and chooses patient 1, as a user does.
    void showPatientOne()
    {
        chooseMenuEntry(QStringLiteral("Mostrar todos"));
        chooseRow(list()->findRowByTag(QVariant(qint64(1))));
        // ASSERT macros need a function returning void, and a failure here ends this helper, not
        // the test that called it.
        ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
    }

    // Sends real key events, so the control reacts as it does to a user. The text goes in at the
    // cursor and adds to what the field holds.
    void typeInto(QWidget* control, const QString& text)
    {
        // A widget gets the keyboard focus only in the active window, hence the activation first
        // and the wait for the focus before any key is sent.
        QApplication::setActiveWindow(&panel());
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
        QTest::keyClicks(control, text);
    }

    // Reaches the other of the two patients whichever is chosen: from row 1 it goes up to row 0,
    // from row 0 down to row 1. Both have to be listed.
    void pressArrowInTheList()
    {
        auto* view = list()->findChild<QTableView*>();
        QApplication::setActiveWindow(&panel());
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
        // The list is newest first: patient 2 above patient 1.
        QTest::keyClick(view, list()->selectedRow() == 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    void pressToolbarPatients()
    {
        auto* toolbar = find<QToolBar>(QStringLiteral("Menu"));
        QAction* patients = toolbar->findChild<QAction*>(QStringLiteral("Pacientes"));
        ASSERT_TRUE(patients);
        // Clicks the button that stands for the action instead of triggering the action, so the
        // press takes the mouse's path, focus changes included.
        QTest::mouseClick(toolbar->widgetForAction(patients), Qt::LeftButton);
    }

    // Everything that clears the sheet or shows another patient in it.
    struct Clearing {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas capture the fixture and expect patient 1 in the sheet with the criterion on
    // Apellidos. Under that criterion the typed D leaves out the surname Uno.
    QList<Clearing> clearings()
    {
        return {
            {"another patient by pointer", [this] { chooseRow(list()->findRowByTag(QVariant(qint64(2)))); }},
            {"another patient by keyboard", [this] { pressArrowInTheList(); }},
            {"Nuevo paciente", [this] { chooseMenuEntry(QStringLiteral("Nuevo paciente")); }},
            {"Mostrar todos", [this] { chooseMenuEntry(QStringLiteral("Mostrar todos")); }},
            {"a search", [this] { typeInto(field("SearchControl1"), QStringLiteral("D")); }},
            {"a criterion", [this] { find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(PatientListStatements::Nombre); }},
            {"a heart criterion", [this] { find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(PatientListStatements::CorazonRojo); }},
            {"a fixed filter", [this] { find<QComboBox>(QStringLiteral("pfiltro3"))->setCurrentIndex(7); }},
            {"the toolbar's Pacientes", [this] { pressToolbarPatients(); }},
        };
    }
};

} // namespace

TEST_F(PatientSheetStoreTest, AChangedSheetIsStoredBeforeAnythingClearsIt)
{
    app().Especialidad = 1; // the fixed filters are gynaecology's
    for (const Clearing& clearing : clearings()) {
        SCOPED_TRACE(clearing.name);
        storePatients();
        // An earlier round may have left Nombre or a heart criterion chosen. Setting a combo box
        // to the index it already has signals no change, so without this reset a later round could
        // do nothing.
        find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(PatientListStatements::Apellidos);
        showPatientOne();
        typeInto(field("ptelefono"), QStringLiteral("55 12"));
        // The leading space matters: the keys land behind the stored Uno and give Uno Ruiz.
        typeInto(field("papellidos"), QStringLiteral(" Ruiz"));

        clearing.run();

        // Compared with 1 and not with a fixed id, because the rounds end differently: on patient
        // 2, on a new patient or on none.
        EXPECT_NE(Variables::mCurrentPacienteID, QStringLiteral("1"));
        EXPECT_EQ(stored(1, "paciente_telefonos"), QStringLiteral("55 12"));
        EXPECT_EQ(stored(1, "paciente_apellidos"), QStringLiteral("Uno Ruiz"));
        EXPECT_EQ(stored(1, "visita"), Now);
        // What the user left alone stays as stored.
        EXPECT_EQ(stored(1, "paciente_nacimiento"), QStringLiteral("05/03/1980"));
        EXPECT_EQ(stored(1, "paciente_edad"), QStringLiteral("40 años"));
        // stored() gives <NULL> for a null column and an empty string for empty text, so this also
        // catches an untouched empty field being written as empty text.
        EXPECT_EQ(stored(1, "paciente_celular"), QStringLiteral("<NULL>"));
        EXPECT_EQ(stored(1, "creacion"), QStringLiteral("2025-01-01 10:00:00"));
        // Merely showing patient 2 must not count as a change to it.
        EXPECT_EQ(stored(2, "visita"), Earlier);
        // Wherever the list still shows the patient, its row shows what was stored.
        if (const int row = list()->findRowByTag(QVariant(qint64(1))); row >= 0) {
            EXPECT_EQ(list()->cellText(row, 2), QStringLiteral("Uno Ruiz"));
            EXPECT_EQ(list()->cellText(row, 4), QStringLiteral("05/03/1980"));
        }
        // Takes back the fixed filter, which would otherwise carry over into the next round.
        find<QComboBox>(QStringLiteral("pfiltro3"))->setCurrentIndex(0);
    }
    // Storing on the way out is silent: no round may ask or report anything.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Runs the same ways out as the test above with nothing typed, so a store that fires on leaving
// alone, without a change, is caught.
TEST_F(PatientSheetStoreTest, AnUntouchedSheetWritesNothing)
{
    app().Especialidad = 1;
    for (const Clearing& clearing : clearings()) {
        SCOPED_TRACE(clearing.name);
        storePatients();
        find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(PatientListStatements::Apellidos);
        showPatientOne();

        clearing.run();

        // The unchanged time shows that no store ran; the two texts below would give away one that
        // failed to stamp it.
        EXPECT_EQ(stored(1, "visita"), Earlier);
        EXPECT_EQ(stored(1, "paciente_nacimiento"), QStringLiteral("05/03/1980"));
        EXPECT_EQ(stored(1, "paciente_edad"), QStringLiteral("40 años"));
        find<QComboBox>(QStringLiteral("pfiltro3"))->setCurrentIndex(0);
    }
}

TEST_F(PatientSheetStoreTest, AFailedStoreKeepsTheSheetAndWhatWasTyped)
{
    storePatients();
    showPatientOne();
    typeInto(field("ptelefono"), QStringLiteral("55 12"));
    // Makes SQLite refuse updates of paciente while inserts and reads still work. It comes after
    // the rows are stored and the phone typed, so the store on leaving is the first to meet it.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON paciente BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    // The refused Nuevo paciente has left patient 1 chosen, so the arrow goes up to patient 2 and
    // sets off a second store.
    pressArrowInTheList();

    // One message for each attempt, the menu entry and the arrow key.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(2, QStringLiteral("Error: locked")));
    // The trigger lets inserts through, so a third row would mean the new patient was made
    // although the sheet could not be stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM paciente")), QStringLiteral("2"));
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
    // The list must not stand on patient 2 while the sheet still belongs to patient 1.
    EXPECT_EQ(list()->rowTag(list()->selectedRow()), QVariant(qint64(1)));
    EXPECT_EQ(field("ptelefono")->text(), QStringLiteral("55 12"));
}

TEST_F(PatientSheetStoreTest, ANewSheetStoresNoBirthDateUntilOneIsTyped)
{
    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    auto* birth = find<QDateEdit>(QStringLiteral("DateControl1"));
    // A QDateEdit holds some date at all times, so whether it shows none has to be judged by its
    // text.
    EXPECT_TRUE(birth->text().trimmed().isEmpty()) << "no date, not today's";
    EXPECT_EQ(field("pedad")->text(), QString()) << "no age of 0 years";

    // Left with nothing typed, the new row stays as it was made.
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    // The new row starts with an empty text as birth date and a null visita; a store on leaving
    // would have filled visita.
    EXPECT_EQ(stored(1, "paciente_nacimiento"), QString());
    EXPECT_EQ(stored(1, "visita"), QStringLiteral("<NULL>"));

    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    typeInto(field("papellidos"), QStringLiteral("Dos"));
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    EXPECT_EQ(stored(2, "paciente_apellidos"), QStringLiteral("Dos"));
    EXPECT_EQ(stored(2, "paciente_nacimiento"), QString());

    // Today typed is a birth date.
    typeInto(birth, QStringLiteral("15032026"));
    // The clock stands on 15 March 2026, the day typed, so the age is zero in all three parts,
    // which is not the same as the empty age above.
    EXPECT_EQ(field("pedad")->text(), QStringLiteral("0 años 0 meses 0 días "));
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    // Eight digits typed without separators are stored without leading zeros: 15032026 becomes
    // 15/3/2026.
    EXPECT_EQ(stored(2, "paciente_nacimiento"), QStringLiteral("15/3/2026"));
}

// The record pages head their pages, and name in their printouts, the patient as the sheet stored
// it: a new patient's typed names once the user leaves the sheet for a record page, a changed name
// once it is saved.
TEST_F(PatientSheetStoreTest, TheRecordPagesNameThePatientAsStored)
{
    const auto headers = [this] {
        QStringList names;
        // Paciente3 to Paciente10 are eight labels, surnames and given names by turns for four
        // pages; named() builds its list in the same order.
        for (int label = 3; label <= 10; ++label)
            names << find<QLabel>(QStringLiteral("Paciente%1").arg(label))->text();
        return names;
    };
    const auto named = [](const QString& surnames, const QString& givenNames) {
        QStringList names;
        for (int page = 0; page < 4; ++page)
            names << surnames << givenNames;
        return names;
    };

    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    typeInto(field("papellidos"), QStringLiteral("Nunez Ibanez"));
    typeInto(field("pnombres"), QStringLiteral("Ana"));
    QTest::mousePress(find<NavigationLabel>(QStringLiteral("MenuNE")), Qt::LeftButton);
    EXPECT_EQ(stored(1, "paciente_apellidos"), QStringLiteral("Nunez Ibanez"));
    EXPECT_EQ(headers(), named(QStringLiteral("Nunez Ibanez"), QStringLiteral("Ana")));

    // Back on the sheet the field still holds Ana, so the keys below make it Ana Maria.
    QTest::mousePress(find<NavigationLabel>(QStringLiteral("MenuPacientes3")), Qt::LeftButton);
    typeInto(field("pnombres"), QStringLiteral(" Maria"));
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    // The headers have to follow the save itself, as no page is changed in between.
    EXPECT_EQ(headers(), named(QStringLiteral("Nunez Ibanez"), QStringLiteral("Ana Maria")));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PatientSheetStoreTest, AHeartCriterionListsItsPatientsAtOnce)
{
    storePatients();
    storePatient(3, {{"paciente_apellidos", "Tres"}, {"paciente_star", "2"}});
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    auto* criterion = find<QComboBox>(QStringLiteral("pfiltro1"));
    // QStringList compares position by position, so the order of the surnames counts, and an empty
    // list stands for a heart no patient has.
    const struct {
        int criterion;
        QStringList listed;
    } cases[] = {
        {PatientListStatements::CorazonNaranja, {"Tres"}},
        {PatientListStatements::CorazonRojo, {"Uno", "Dos"}},
        {PatientListStatements::CorazonAzul, {}},
    };
    for (const auto& c : cases) {
        // Nothing is typed in the search field, so the choice alone has to fill the list.
        criterion->setCurrentIndex(c.criterion);
        EXPECT_EQ(listedSurnames(), c.listed) << c.criterion;
    }
    EXPECT_TRUE(field("SearchControl1")->text().isEmpty());
}

// Saving the sheet or deleting its patient leaves the keyboard in the patient list, wherever it
// was: the arrow keys go on walking the list, and no button beside the sheet takes Space.
TEST_F(PatientSheetStoreTest, SavingOrDeletingLeavesTheKeyboardInThePatientList)
{
    auto* view = list()->findChild<QTableView*>();
    const struct {
        const char* entry;
        bool typedFirst; // the keyboard in a field of the sheet, else in the list
    } cases[] = {
        {"Guardar paciente", false},
        {"Guardar paciente", true},
        {"Eliminar paciente", false},
        {"Eliminar paciente", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.typedFirst ? ", typed in the sheet" : ", from the list"));
        // The rows are rebuilt for each case because Eliminar paciente takes patient 1 away.
        storePatients();
        showPatientOne();
        if (c.typedFirst) {
            typeInto(field("papellidos"), QStringLiteral(" Ruiz"));
        } else {
            view->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
        }
        // The answer is queued before the entry is chosen, since the question comes up while
        // chooseMenuEntry() runs. Saving asks nothing and gets no answer queued.
        if (QLatin1String(c.entry) == QLatin1String("Eliminar paciente"))
            scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);

        chooseMenuEntry(QLatin1String(c.entry));

        EXPECT_EQ(QApplication::focusWidget(), view)
            << "in " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
}

// Another program holding the practice's lock: the changed phone waits for it while the window
// draws and says what waits, and is stored as soon as the lock goes, before the next patient shows.
TEST_F(PatientSheetStoreTest, AStoreBehindAnotherProgramsLockLetsTheWindowDrawAndSaysWhatWaits)
{
    storePatients();
    showPatientOne();
    typeInto(field("ptelefono"), QStringLiteral("55 12"));
    QStringList notices;
    app().QelDB.setLockNotice([&notices](const QString& text) { notices.append(text); });

    double stall = 0;
    {
        // The lock has to be held before patient 2 is chosen, otherwise the store would have
        // nothing to wait for.
        const HeldWriteLock anotherProgram(database().FilePath(), testKey(), SlowDiskHold);
        ASSERT_TRUE(anotherProgram.held());
        stall = longestStallDuring([&] { chooseRow(list()->findRowByTag(QVariant(qint64(2)))); });
    }
    // What is limited is the longest single pause, not the whole wait: the store may take as long
    // as the lock lasts if the window keeps drawing.
    EXPECT_LT(stall, WaitedForTheDisk / 4) << "the window stopped drawing while the store waited";
    EXPECT_TRUE(notices.contains(QStringLiteral(
        "Otro programa está usando el archivo del consultorio. Lo que escribiste se guardará en cuanto lo deje.")))
        << notices.join(u'|').toStdString();
    // An empty text takes the notice down again, so it has to be the last one sent.
    EXPECT_EQ(notices.last(), QString());
    EXPECT_EQ(stored(1, "paciente_telefonos"), QStringLiteral("55 12"));
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("2"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}
