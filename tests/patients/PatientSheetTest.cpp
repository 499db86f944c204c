/*
 * Follows a patient's data from the sheet's controls to the paciente table and back. Tests seed
 * rows with storePatient(), choose a list row or a menu entry, change controls, save with Guardar
 * paciente and compare stored columns, list cells, dialog messages and the current patient id.
 * Birth dates get the closest look, since a stored text may name no date and a typed one may be
 * refused. The rest covers keys for new patients, the heart flag, the creation date, fields tied
 * to a specialty, failed writes and the sheet without a patient. Expected ages depend on the
 * fixture's clock, 15 March 2026 unless a test sets it.
 */
#include "PatientPageTest.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "mainwindow/SubNavigation.h"
#include "dialogs/RecordDatePicker.h"
#include "widgets/DateTyping.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// What the birth date control holds while it shows no date.
const QDate NoDate(1899, 12, 31);

// Replaces the whole text as a user's edit would. QLineEdit::setText() does not emit textEdited,
// so the signal is sent by hand for whatever listens to typing; no focus or active window is
// needed.
void type(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->textEdited(text);
}

} // namespace

TEST_F(PatientPageTest, NewPatientGetsTheNextKeyAndIsShownAlone)
{
    // A lone key of 7 tells the next key from a row count: the new patient has to get 8, not 2.
    storePatient(7, {{"paciente_apellidos", "Siete"}, {"creacion", "2025-01-01 10:00:00"}});
    chooseRow(0);
    // setText() emits no textEdited, yet the value is expected in row 7 below, so storing on
    // leaving must not depend on that signal.
    field("pcelular")->setText(QStringLiteral("stored first"));

    chooseMenuEntry(QStringLiteral("Nuevo paciente"));

    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("8"));
    // These three columns start as empty texts; a null would read as <NULL>.
    EXPECT_EQ(stored(8, "paciente_apellidos"), QString());
    EXPECT_EQ(stored(8, "paciente_nombre"), QString());
    EXPECT_EQ(stored(8, "paciente_nacimiento"), QString());
    EXPECT_EQ(stored(8, "creacion"), QStringLiteral("2026-03-15 10:30:00"));
    EXPECT_EQ(stored(8, "medico"), QStringLiteral("1"));
    EXPECT_EQ(stored(8, "centro"), QStringLiteral("1"));
    EXPECT_EQ(stored(7, "paciente_celular"), QStringLiteral("stored first")) << "the patient shown before is stored";
    // Patient 7 is still in the table, but the list has narrowed to the new patient.
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(list()->rowTag(0), QVariant(qint64(8)));
    EXPECT_TRUE(panel().state().ActivarBuscar);
    EXPECT_TRUE(field("papellidos")->isEnabled());
    // The phone typed for patient 7 must not linger here, where the next save would give it to
    // patient 8.
    EXPECT_TRUE(field("pcelular")->text().isEmpty());
    EXPECT_TRUE(find<RecordDatePicker>(QStringLiteral("CocoaControlCreacion"))->isVisible());
}

TEST_F(PatientPageTest, FilledSheetIsStoredAndShownAgain)
{
    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    // Keyed by the object names of the fields. The same texts appear in the columns map below
    // under their column names, and the map is used again to check the sheet once the patient is
    // reopened.
    const QMap<QString, QString> typed{
        {"papellidos", "Pérez López"}, {"pnombres", "Ana María"}, {"ptelefono", "55 1234"},
        {"pcelular", "55 9876"},       {"pcorreo", "ana@example.org"}, {"pdireccion", "Calle 5"},
        {"presponsable", "Luis"},      {"pid", "PELA800305"}};
    for (auto entry = typed.begin(); entry != typed.end(); ++entry)
        type(field(entry.key().toLatin1().constData()), entry.value());
    find<QComboBox>(QStringLiteral("preferencia"))->setEditText(QStringLiteral("Dr. García"));
    QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlSexo"))->segment(1), Qt::LeftButton);
    find<QDateEdit>(QStringLiteral("DateControl1"))->setDate(QDate(1980, 3, 5));
    find<QCheckBox>(QStringLiteral("pval1"))->click();

    chooseMenuEntry(QStringLiteral("Guardar paciente"));

    // Some values are derived by the save. The date loses its leading zeros, segment 1 becomes
    // Masculino and the tick becomes Si. The age runs from 5 March 1980 to 15 March 2026, which is
    // 46 years, 0 months and 10 days, and its text ends in a space.
    const QMap<QString, QString> columns{
        {"paciente_apellidos", "Pérez López"}, {"paciente_nombre", "Ana María"}, {"paciente_telefonos", "55 1234"},
        {"paciente_celular", "55 9876"}, {"paciente_email", "ana@example.org"}, {"paciente_direccion", "Calle 5"},
        {"paciente_responsable", "Luis"}, {"paciente_curp", "PELA800305"}, {"paciente_refenrenciado", "Dr. García"},
        {"paciente_genero", "Masculino"}, {"paciente_nacimiento", "5/3/1980"}, {"paciente_recurrente", "Si"},
        {"paciente_edad", "46 años 0 meses 10 días "}, {"visita", "2026-03-15 10:30:00"}};
    for (auto column = columns.begin(); column != columns.end(); ++column)
        EXPECT_EQ(stored(1, column.key()), column.value()) << column.key().toStdString();
    EXPECT_EQ(list()->cellText(0, 2), QStringLiteral("Pérez López")) << "the list row follows the save";
    EXPECT_EQ(list()->cellText(0, 4), QStringLiteral("5/3/1980"));
    EXPECT_EQ(list()->cellText(0, 5), QStringLiteral("Masculino"));
    EXPECT_EQ(list()->selectedRow(), 0);

    // Empties the sheet first, so that what appears after choosing the row again comes from
    // storage and is not left over from typing.
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    EXPECT_TRUE(field("papellidos")->text().isEmpty());
    EXPECT_FALSE(panel().state().ActivarBuscar);
    chooseRow(0);
    for (auto entry = typed.begin(); entry != typed.end(); ++entry)
        EXPECT_EQ(field(entry.key().toLatin1().constData())->text(), entry.value()) << entry.key().toStdString();
    EXPECT_EQ(find<QComboBox>(QStringLiteral("preferencia"))->currentText(), QStringLiteral("Dr. García"));
    EXPECT_EQ(find<SegmentedControl>(QStringLiteral("SegmentedControlSexo"))->selectedIndex(), 1);
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("pval1"))->isChecked());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Destacado"))->isVisible());
}

// Tries both ways of writing, the menu entry and a heart button, with a patient in the table but
// none chosen.
TEST_F(PatientPageTest, SavingWithoutAPatientStoresNothing)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}});
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    QTest::mousePress(find<IconButton>(QStringLiteral("Corazon2")), Qt::LeftButton);

    // One refusal for the save and one for the heart.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(2, QStringLiteral("Antes de continuar, selecciona un paciente.")));
    EXPECT_EQ(stored(1, "paciente_star"), QStringLiteral("<NULL>"));
    // The press still colours the heart and sets the variable although no row is written; only the
    // table is protected by the refusal.
    EXPECT_EQ(find<IconButton>(QStringLiteral("Corazon2"))->picture().cacheKey(), Pictures::naranja().cacheKey());
    EXPECT_EQ(Variables::paciente_star, QStringLiteral("2"));
}

TEST_F(PatientPageTest, HeartFlagIsStoredAtOnceAndShownByColour)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_star", "3"}});
    chooseRow(0);
    // Pictures are compared by cacheKey(), which copies of one Qt picture share, so no pixels have
    // to be compared. It works as long as Pictures hands out the same picture on each call.
    const auto shows = [this](int heart) {
        return find<IconButton>(QStringLiteral("Corazon%1").arg(heart))->picture().cacheKey();
    };
    EXPECT_EQ(shows(3), Pictures::verde().cacheKey());
    EXPECT_EQ(shows(1), Pictures::gris().cacheKey());

    // No Guardar paciente follows: the press alone has to write the flag and turn the heart lit
    // before back to grey.
    QTest::mousePress(find<IconButton>(QStringLiteral("Corazon1")), Qt::LeftButton);

    EXPECT_EQ(stored(1, "paciente_star"), QStringLiteral("1"));
    EXPECT_EQ(shows(1), Pictures::rojo().cacheKey());
    EXPECT_EQ(shows(3), Pictures::gris().cacheKey());
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
}

TEST_F(PatientPageTest, UntickingFeaturedStoresAnEmptyText)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_recurrente", "Si"}});
    chooseRow(0);
    // The stored Si has ticked the box, so one click unticks it.
    find<QCheckBox>(QStringLiteral("pval1"))->click();
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    // Unticked is written as empty text, neither null nor a word for no.
    EXPECT_EQ(stored(1, "paciente_recurrente"), QString());
}

TEST_F(PatientPageTest, BirthDatesAsStoredAndAsShown)
{
    struct Case {
        QString stored;
        QDate shown;
        QString age;
        QString savedAs; // without a change in the control
    };
    // Dates are read day first: 12/11/2001 is 12 November, which makes 24 years up to November
    // 2025, 4 months up to 12 March and 3 days up to the 15th. 31/02/2020 is on no calendar, and
    // the year 0050 counts as no date too.
    const Case cases[] = {
        {"5/3/1980", {1980, 3, 5}, "46 años 0 meses 10 días ", "5/3/1980"},
        {"05/03/1980", {1980, 3, 5}, "46 años 0 meses 10 días ", "5/3/1980"},
        {"5-3-1980", {1980, 3, 5}, "46 años 0 meses 10 días ", "5/3/1980"},
        {"12/11/2001", {2001, 11, 12}, "24 años 4 meses 3 días ", "12/11/2001"},
        // no date (none yet, or none that reads): shown empty without an age, and kept as it is
        {"", NoDate, "", ""},
        {"31/02/2020", NoDate, "", "31/02/2020"},
        {"-", NoDate, "", "-"},
        {"5/3/0050", NoDate, "", "5/3/0050"},
    };
    for (const Case& c : cases) {
        const std::string name = c.stored.toStdString();
        // Key 1 is used again for each case, so the row of the case before has to go first.
        execute(QStringLiteral("DELETE FROM paciente"));
        storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"paciente_nacimiento", c.stored}});
        // The row was replaced directly in the table, so the list has to be read again before row
        // 0 is chosen.
        chooseMenuEntry(QStringLiteral("Mostrar todos"));
        chooseRow(0);
        EXPECT_EQ(find<QDateEdit>(QStringLiteral("DateControl1"))->date(), c.shown) << name;
        if (c.shown == NoDate) {
            EXPECT_TRUE(find<QDateEdit>(QStringLiteral("DateControl1"))->text().trimmed().isEmpty()) << name;
        }
        EXPECT_EQ(field("pedad")->text(), c.age) << name;
        // An explicit save writes a readable date in the sheet's own form even when nothing was
        // changed, so 05/03/1980 becomes 5/3/1980. Leaving an untouched sheet, as
        // PatientSheetStoreTest checks, does not do that. A text that names no date is written
        // back unaltered, so nothing stored is lost.
        chooseMenuEntry(QStringLiteral("Guardar paciente"));
        EXPECT_EQ(stored(1, "paciente_nacimiento"), c.savedAs) << name;
    }
    // The complaint about an invalid birth date is for typed entries; a stored text that names no
    // date can be saved without one.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // A date set in the control replaces the one that named no date, and the age follows it.
    find<QDateEdit>(QStringLiteral("DateControl1"))->setDate(QDate(2001, 11, 12));
    EXPECT_EQ(field("pedad")->text(), QStringLiteral("24 años 4 meses 3 días "));
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    EXPECT_EQ(stored(1, "paciente_nacimiento"), QStringLiteral("12/11/2001"));
}

// While the control shows no birth date its calendar opens at today's month, not at the day
// that stands for no date a century back; a date shown opens it at that date's month.
TEST_F(PatientPageTest, TheBirthDateCalendarOpensAtTodayWhileNoDateIsShown)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"paciente_nacimiento", ""}});
    storePatient(2, {{"paciente_apellidos", "Dos"}, {"paciente_nombre", "Bea"}, {"paciente_nacimiento", "12/11/2001"}});
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    auto* birth = find<QDateEdit>(QStringLiteral("DateControl1"));
    // Chooses the patient, opens the calendar with the mouse and returns the first day of the
    // month it shows, so the comparisons look at year and month alone.
    const auto calendarOpensAt = [&](qint64 patient) {
        chooseRow(list()->findRowByTag(QVariant(patient)));
        // Five pixels from the right edge, at half height, lies on the drop-down button and not in
        // the text.
        QTest::mouseClick(birth, Qt::LeftButton, {}, QPoint(birth->width() - 5, birth->height() / 2));
        QCalendarWidget* calendar = birth->calendarWidget();
        EXPECT_TRUE(calendar && calendar->isVisible()) << "no calendar opened for patient " << patient;
        // EXPECT_TRUE reports a missing calendar but lets the code run on, so the pointer is
        // checked again before use.
        if (!calendar)
            return QDate();
        const QDate page(calendar->yearShown(), calendar->monthShown(), 1);
        // Closes the popup, so that the next call opens it anew and its month is worked out
        // afresh.
        calendar->window()->hide();
        return page;
    };
    const QDate today = clock().now().date();
    EXPECT_EQ(calendarOpensAt(1), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(calendarOpensAt(2), QDate(2001, 11, 1));
    // Patient 1 is asked again after patient 2, because the page of November 2001 must not stay
    // for a patient without a date.
    EXPECT_EQ(calendarOpensAt(1), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(birth->text().trimmed(), QString()); // opening it chose no date
}

TEST_F(PatientPageTest, ABirthDateTypedInFullGivesTheAgeAndIsStored)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"paciente_nacimiento", "12/11/2001"}});
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    chooseRow(0);
    auto* birth = find<QDateEdit>(QStringLiteral("DateControl1"));
    QApplication::setActiveWindow(&panel());
    birth->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return birth->hasFocus(); }));

    // A full date has to start over at the day wherever the cursor stands; typed on from the year,
    // its first digits would land in the wrong part.
    birth->findChild<QLineEdit*>()->setCursorPosition(8); // in the year
    // Hyphens are accepted in place of slashes. The day is the patient's 46th birthday by the
    // clock, so the months and days are zero.
    QTest::keyClicks(birth, QStringLiteral("15-03-1980"));
    EXPECT_EQ(field("pedad")->text(), QStringLiteral("46 años 0 meses 0 días "));
    QTest::keyClicks(birth, QStringLiteral("15/03/2030")); // after today: not taken
    QTest::keyClick(birth, Qt::Key_Return);
    // The refused 2030 leaves the last accepted date in the control, and the age goes with that
    // date.
    EXPECT_EQ(birth->date(), QDate(1980, 3, 15));
    EXPECT_EQ(field("pedad")->text(), QStringLiteral("46 años 0 meses 0 días "));
    // The entry not taken stands until it is corrected, and stores nothing meanwhile.
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("La fecha de nacimiento 15/03/2030 no es válida: corrígela antes de continuar.")});
    // The refusal stops the whole save: even 15/03/1980, accepted before the wrong entry, has not
    // reached the row.
    EXPECT_EQ(stored(1, "paciente_nacimiento"), QStringLiteral("12/11/2001"));

    QTest::keyClicks(birth, QStringLiteral("15/03/1980"));
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    EXPECT_EQ(stored(1, "paciente_nacimiento"), QStringLiteral("15/3/1980"));
}

// A changed creation date is accepted or dropped according to the time since the stored creacion,
// judged by the clock at the moment of the save.
TEST_F(PatientPageTest, CreationDateFromThePickerIsTakenOnlyWhileTheHoursPartIsZero)
{
    struct Case {
        int minutesAfterCreation;
        bool taken;
    };
    // Whole days are left out of the hours part. 30 minutes give 0 hours and the date is taken; 70
    // give 1 and 120 give 2, so it is not; 3 days and 15 minutes give 0 again and it is taken.
    const Case cases[] = {{30, true}, {70, false}, {120, false}, {3 * 24 * 60 + 15, true}};
    const QDateTime created(QDate(2026, 3, 10), QTime(9, 0));
    for (const Case& c : cases) {
        execute(QStringLiteral("DELETE FROM paciente"));
        storePatient(1, {{"paciente_apellidos", "Uno"}, {"creacion", "2026-03-10 09:00:00"}});
        clock().setNow(created);
        chooseMenuEntry(QStringLiteral("Mostrar todos"));
        chooseRow(0);
        find<QDateTimeEdit>(QStringLiteral("MyNSDatePickerCreacion"))->setDateTime(QDateTime(QDate(2025, 1, 2), QTime(8, 5)));
        // The picked date goes into the variable at once in all cases; whether it reaches the row
        // is settled later by the save.
        EXPECT_EQ(Variables::pcreacion, QStringLiteral("2025-01-02 08:05:00"));
        // The clock moves on after the date is picked and before the save, so the save is what
        // sees the elapsed time.
        clock().setNow(created.addSecs(c.minutesAfterCreation * 60));
        chooseMenuEntry(QStringLiteral("Guardar paciente"));
        EXPECT_EQ(stored(1, "creacion"), c.taken ? QStringLiteral("2025-01-02 08:05:00") : QStringLiteral("2026-03-10 09:00:00"))
            << c.minutesAfterCreation;
    }
}

TEST_F(PatientPageTest, ParentsAndBloodGroupBelongToPaediatricsOnly)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"hcp_papa", "Juan"}, {"hc_grupo", "O+"}});
    // Specialty 4 comes first on purpose: its save must leave the null mother's name and the O+ in
    // place, and the round with 3 then starts from that row and changes it.
    for (const int specialty : {4, 3}) {
        app().Especialidad = specialty;
        // The sheet is emptied and filled again after the specialty changes, because what it loads
        // depends on the specialty.
        chooseMenuEntry(QStringLiteral("Mostrar todos"));
        chooseRow(0);
        const bool paediatrics = specialty == 3;
        // Outside specialty 3 the stored Juan is not shown, so an empty field here does not mean
        // an empty column.
        EXPECT_EQ(field("hcp_papa")->text(), paediatrics ? QStringLiteral("Juan") : QString()) << specialty;
        // The values are set in both rounds, so the checks below show that the save itself skips
        // these columns for specialty 4.
        field("hcp_mama")->setText(QStringLiteral("Rosa"));
        find<QComboBox>(QStringLiteral("hc_grupo2"))->setCurrentText(QStringLiteral("AB-"));
        chooseMenuEntry(QStringLiteral("Guardar paciente"));
        EXPECT_EQ(stored(1, "hcp_mama"), paediatrics ? QStringLiteral("Rosa") : QStringLiteral("<NULL>")) << specialty;
        EXPECT_EQ(stored(1, "hc_grupo"), paediatrics ? QStringLiteral("AB-") : QStringLiteral("O+")) << specialty;
    }
}

TEST_F(PatientPageTest, FailedInsertLeavesNoCurrentPatient)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}});
    // Refuses inserts alone, so patient 1 can still be listed, shown and updated.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON paciente BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    chooseRow(0);

    chooseMenuEntry(QStringLiteral("Nuevo paciente"));

    // A failed insert is reported with DB Error, a failed save of the sheet with plain Error.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{"DB Error: disk full"});
    // Patient 1 was chosen before, but its sheet is already given up when the insert fails. It
    // must not come back as current, or a later save would go to the wrong row.
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    EXPECT_FALSE(panel().state().ActivarBuscar);
    EXPECT_FALSE(field("papellidos")->isEnabled());
    EXPECT_EQ(listedSurnames(), QStringList{"Uno"});
    // Saving now is refused for want of a patient, which confirms that nothing is left to write
    // to.
    chooseMenuEntry(QStringLiteral("Guardar paciente"));
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona un paciente."));
}

TEST_F(PatientPageTest, FailedSaveIsReportedAndTheRowKeepsItsValues)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}});
    // Set after the row is stored, so that the save is the first update to be refused.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON paciente BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    chooseRow(0);
    type(field("papellidos"), QStringLiteral("Cambiado"));

    chooseMenuEntry(QStringLiteral("Guardar paciente"));

    EXPECT_EQ(scriptedDialogs().messages(), QStringList{"Error: locked"});
    EXPECT_EQ(stored(1, "paciente_apellidos"), QStringLiteral("Uno"));
    // The list row follows a save that succeeded, never the text that is merely in the sheet.
    EXPECT_EQ(list()->cellText(0, 2), QStringLiteral("Uno"));
    EXPECT_EQ(field("papellidos")->text(), QStringLiteral("Cambiado")) << "what was typed stays for another try";
}

TEST_F(PatientPageTest, LeavingThePageNeedsSurnameAndGivenNames)
{
    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    type(field("papellidos"), QStringLiteral("Uno"));
    // refusalToLeave() returns the text to show the user, and an empty string when the page may be
    // left. A surname alone is not enough.
    EXPECT_EQ(page().refusalToLeave(), QStringLiteral("¡Escriba los datos requridos para continuar!"));
    type(field("pnombres"), QStringLiteral("Ana"));
    EXPECT_EQ(page().refusalToLeave(), QString());

    // Going to another page of the patient saves the sheet; coming back lists the new patient
    // alone, chosen.
    panel().subNavigation().go(0, 4);
    // No Guardar paciente was chosen: the change of page stored the names.
    EXPECT_EQ(stored(1, "paciente_nombre"), QStringLiteral("Ana"));
    // Added while the sheet is away, so that a return which listed all patients would show two
    // surnames instead of one.
    storePatient(2, {{"paciente_apellidos", "Dos"}});
    panel().subNavigation().go(4, 0);
    EXPECT_EQ(listedSurnames(), QStringList{"Uno"});
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
}

// Without a current patient the sheet belongs to no one: it takes no typing, and shows nothing
// of the patient it showed last, its dates and heart flag included, until a patient is chosen.
TEST_F(PatientPageTest, TheSheetOfNoPatientIsInactiveAndEmpty)
{
    app().Especialidad = 3; // the parents' page of the sheet too
    const QDate today(2026, 3, 15);
    clock().setNow(QDateTime(today, QTime(10, 30)));
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"paciente_nacimiento", "05/03/1980"},
                     {"paciente_star", "3"}, {"paciente_recurrente", "Si"}, {"hcp_papa", "Juan"},
                     {"creacion", "2025-01-01 10:00:00"}});
    // Collects the names of the sheet's controls that would take input now. Comparing names and
    // not a count means a failure says which control was left active.
    const auto typeable = [this] {
        QWidgetList controls = find<QWidget>(QStringLiteral("PagePanelFicha"))->findChildren<QWidget*>();
        controls << find<QWidget>(QStringLiteral("pval1"));
        QStringList names;
        for (QWidget* control : controls) {
            // Spin boxes, date controls and editable combo boxes contain a line edit of their own.
            // Those are left out by looking at the parent, since the outer control already stands
            // for them.
            const bool input = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control)
                || qobject_cast<QAbstractSpinBox*>(control)
                || (qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractSpinBox*>(control->parentWidget())
                    && !qobject_cast<QComboBox*>(control->parentWidget()));
            // isHidden() is true for a control hidden itself, not for one whose page is not on
            // top, so controls on another page of the sheet are counted too.
            if (input && control->isEnabled() && !control->isHidden())
                names << control->objectName();
        }
        return names;
    };
    // Checks that the sheet is filled and active before it is cleared; without this, a sheet that
    // never loaded would pass as empty.
    const auto showsPatientOne = [this, &typeable] {
        EXPECT_EQ(field("papellidos")->text(), QStringLiteral("Uno"));
        EXPECT_EQ(find<QDateEdit>(QStringLiteral("DateControl1"))->date(), QDate(1980, 3, 5));
        EXPECT_EQ(find<RecordDatePicker>(QStringLiteral("CocoaControlCreacion"))->dateTime().date(), QDate(2025, 1, 1));
        EXPECT_TRUE(typeable().contains(QStringLiteral("papellidos")));
    };
    // Two ways to end up without a patient: listing everyone, and a search whose Zz matches no
    // surname.
    const struct {
        const char* name;
        std::function<void()> run;
    } clearings[] = {
        {"Mostrar todos", [this] { chooseMenuEntry(QStringLiteral("Mostrar todos")); }},
        {"a search that finds no one", [this] { search(PatientListStatements::Apellidos, QStringLiteral("Zz")); }},
    };
    for (const auto& clearing : clearings) {
        SCOPED_TRACE(clearing.name);
        // Brings patient 1 back into the list for each round, whatever the round before left
        // there.
        chooseMenuEntry(QStringLiteral("Mostrar todos"));
        chooseRow(0);
        showsPatientOne();

        clearing.run();

        EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
        EXPECT_EQ(typeable(), QStringList());
        EXPECT_TRUE(field("papellidos")->text().isEmpty());
        EXPECT_TRUE(field("hcp_papa")->text().isEmpty());
        EXPECT_EQ(find<QDateEdit>(QStringLiteral("DateControl1"))->date(), NoDate);
        EXPECT_FALSE(find<RecordDatePicker>(QStringLiteral("CocoaControlCreacion"))->isVisible());
        // Hiding the picker is not enough: its date must have moved off patient 1's as well, or it
        // could turn up under the next patient.
        EXPECT_NE(find<RecordDatePicker>(QStringLiteral("CocoaControlCreacion"))->dateTime().date(), QDate(2025, 1, 1));
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("pval1"))->isChecked());
        EXPECT_EQ(find<IconButton>(QStringLiteral("Corazon3"))->picture().cacheKey(), Pictures::gris().cacheKey());
    }

    // Goes through a filled sheet once more before Nuevo paciente, to see that the controls
    // switched off above come back for a new patient.
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    chooseRow(0);
    showsPatientOne();
    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    EXPECT_TRUE(typeable().contains(QStringLiteral("papellidos")));
    EXPECT_TRUE(typeable().contains(QStringLiteral("DateControl1")));
}

// An impossible date typed stays shown as typed and marked, and stores nothing: a save or a
// change of patient says so and keeps the entry until a real date is typed over it.
TEST_F(PatientPageTest, AnImpossibleBirthDateTypedStaysMarkedUntilCorrected)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"paciente_nacimiento", "12/11/2001"}});
    storePatient(2, {{"paciente_apellidos", "Dos"}, {"paciente_nombre", "Bea"}, {"paciente_nacimiento", ""}});
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    auto* birth = find<QDateEdit>(QStringLiteral("DateControl1"));
    // DateTyping hangs below the date control and keeps the refused text, which the control's own
    // date cannot hold.
    auto* typing = birth->findChild<DateTyping*>();
    ASSERT_TRUE(typing);
    QApplication::setActiveWindow(&panel());
    // Tab ends the entry by leaving the control, which is when an impossible date is expected to
    // be marked.
    const auto typeDate = [&](const QString& typed) {
        birth->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return birth->hasFocus(); }));
        QTest::keyClicks(birth, typed);
        QTest::keyClick(birth, Qt::Key_Tab);
    };
    struct Case {
        qint64 patient;
        QString storedBefore;
        qint64 other;
    };
    // One patient has a stored date and the other has none, and each serves as the patient the
    // other tries to move to.
    for (const Case& c : {Case{1, QStringLiteral("12/11/2001"), 2}, Case{2, QString(), 1}}) {
        chooseRow(list()->findRowByTag(QVariant(c.patient)));
        // 2001 is no leap year and April has 30 days, so neither date exists. The second is typed
        // over the first, still refused, with no reset in between.
        for (const QString& typed : {QStringLiteral("29/02/2001"), QStringLiteral("31/04/1985")}) {
            const std::string name = std::to_string(c.patient) + " " + typed.toStdString();
            // The control's date and the age are noted first, because a refused entry must change
            // neither; it lives in the mark and in DateTyping.
            const QDate shownBefore = birth->date();
            const QString ageBefore = field("pedad")->text();
            typeDate(typed);

            auto* mark = birth->findChild<QLabel*>(QStringLiteral("fechaInvalida"));
            ASSERT_TRUE(mark) << name;
            EXPECT_TRUE(mark->isVisible()) << name;
            EXPECT_EQ(mark->text(), typed) << name;
            EXPECT_EQ(birth->date(), shownBefore) << name;
            EXPECT_EQ(field("pedad")->text(), ageBefore) << name;
            const QString said = QStringLiteral("La fecha de nacimiento %1 no es válida: corrígela antes de continuar.").arg(typed);
            // Messages pile up over the whole test, so the length noted here lets mid() pick out
            // what this one save said.
            const qsizetype savedBefore = scriptedDialogs().messages().size();
            chooseMenuEntry(QStringLiteral("Guardar paciente"));
            EXPECT_EQ(scriptedDialogs().messages().mid(savedBefore), QStringList{said}) << name;
            EXPECT_EQ(stored(c.patient, "paciente_nacimiento"), c.storedBefore) << name;
            EXPECT_EQ(typing->refusedEntry(), typed) << name;

            // Nor does choosing another patient drop it: that is said too, and the patient stays.
            const qsizetype saidBefore = scriptedDialogs().messages().size();
            chooseRow(list()->findRowByTag(QVariant(c.other)));
            EXPECT_EQ(scriptedDialogs().messages().mid(saidBefore), QStringList{said}) << name;
            // The list has to go back to the patient whose entry is pending, so that the chosen
            // row and the sheet agree.
            EXPECT_EQ(list()->selectedRow(), list()->findRowByTag(QVariant(c.patient))) << name;
            EXPECT_EQ(typing->refusedEntry(), typed) << name;
        }
        // A real date typed over it is taken and stored.
        typeDate(QStringLiteral("28/02/2001"));
        // Clearing the refused entry is also what allows the next round to choose the other
        // patient.
        EXPECT_TRUE(typing->refusedEntry().isEmpty());
        chooseMenuEntry(QStringLiteral("Guardar paciente"));
        EXPECT_EQ(stored(c.patient, "paciente_nacimiento"), QStringLiteral("28/2/2001"));
    }
}
