/*
 * Drives the prescriptions page through its widgets and compares what it shows with what the
 * receta and detalles_recetas tables hold. A typical test stores rows, opens the page from the
 * patient, selects or edits, saves with an icon or by moving the pointer into the list, and then
 * queries the database. The list runs newest first and its first row is shown on opening, so the
 * stored dates decide which prescription a test starts on. Expected times assume a clock standing
 * at 2026-03-15 10:30:00. Failures are provoked with SQLite triggers that abort a statement.
 */
#include "PrescriptionsTest.h"

#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"
#include "widgets/TemplatePicker.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// Imitates the mouse moving onto a widget, which makes the page autosave when that widget is the
// prescription list. sendEvent delivers the event before it returns, so the caller can query the
// database on the next line.
void pointerEnters(QWidget* widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &enter);
}

} // namespace

TEST_F(PrescriptionsTest, NewPrescriptionFromThePatientPageCarriesNothing)
{
    openFromPatientPage();
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalRecetas"))->text(), QStringLiteral("No se ha creado ningúna Receta Médica."));
    press("Canvas82");

    // In SQL, joining with || gives NULL as soon as one part is NULL, so this match also proves
    // that the temperature and weight are stored as empty strings. The blood pressure is the bare
    // "/" between two absent readings, which leaves "/::" at the end.
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_ID || ':' || re_IDn || ':' || paciente_ID || ':' || re_fecha || ':' || "
                                    "re_ta || ':' || re_temp || ':' || re_peso AS value FROM receta")),
              QStringLiteral("1:1:7:2026-03-15 10:30:00:/::"));
    // Unlike the temperature and weight, the heart rate of a new prescription is NULL. The hour is
    // checked only for being filled in.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM receta WHERE re_fc IS NULL AND re_hora <> ''")),
              QStringLiteral("1"));
    ASSERT_EQ(prescriptions().rowCount(), 1);
    EXPECT_EQ(prescriptions().selectedRow(), 0);
    EXPECT_EQ(field("re_id").text(), QStringLiteral("1"));
    EXPECT_EQ(field("re_ta").text(), QStringLiteral("/"));
    EXPECT_EQ(Variables::mCurrentRecetaID, QStringLiteral("1"));
    EXPECT_EQ(Variables::re_creacion, QStringLiteral("2026-03-15"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalRecetas"))->text(), QStringLiteral("No. de Recetas Medicas: 1"));
}

TEST_F(PrescriptionsTest, TheDateStepperShowsThePrescriptionAndTheUsersDateBecomesTheRecordDate)
{
    openFromPatientPage();
    press("Canvas82");
    QDateTimeEdit* stepper = find<QDateTimeEdit>(QStringLiteral("n5"));
    EXPECT_EQ(stepper->date(), QDate(2026, 3, 15));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("CocoaControlRecetas"))->isVisible());

    // Moving the stepper changes the record date held in re_creacion straight away, without a
    // save.
    stepper->setDate(QDate(2026, 2, 28));
    EXPECT_EQ(Variables::re_creacion, QStringLiteral("2026-02-28"));

    // Showing the prescription again brings back 15 March from the database, so the stepper alone
    // had not altered the stored date.
    page().RecetasMostrar(QStringLiteral("1"));
    EXPECT_EQ(stepper->date(), QDate(2026, 3, 15));
    EXPECT_EQ(Variables::re_creacion, QStringLiteral("2026-03-15"));
}

TEST_F(PrescriptionsTest, NewPrescriptionFromTheHistoryCarriesItsVitalSigns)
{
    openFromPatientPage();
    QTest::mouseClick(find<QWidget>(QStringLiteral("MenuHC4")), Qt::LeftButton);
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::HistoriaClinica);
    // The vital signs are typed into the history page and never saved by an explicit step here;
    // following the label to the prescriptions page must be enough to carry them over.
    const std::pair<const char*, const char*> typed[] = {
        {"hc_ta1", "120"}, {"hc_ta2", "80"}, {"hc_temp", "36.5"}, {"hc_peso", "70"}, {"hc_talla", "170"}};
    for (const auto& [name, text] : typed)
        field(name).setText(QLatin1String(text));
    QTest::mouseClick(find<QWidget>(QStringLiteral("MenuRecetas2")), Qt::LeftButton);
    press("Canvas82");

    EXPECT_EQ(scalar(QStringLiteral("SELECT re_ta || ':' || re_temp || ':' || re_peso || ':' || re_talla AS value FROM receta")),
              QStringLiteral("120/80:36.5:70:170"));
    // The height 170 counts as centimetres: 70 / (1.70 * 1.70) = 24.22.
    EXPECT_EQ(field("re_imc").text(), QStringLiteral("24.22"));
}

// The height comes from the patient's clinical history whichever page the user came from; the
// blood pressure, temperature and weight only from a history or note the user left for the page.
TEST_F(PrescriptionsTest, NewPrescriptionTakesTheHeightOfThePatientsHistoryFromEveryPage)
{
    // Both patients get a history with different values, so a reading taken from the wrong one
    // would show up: patient 8 would bring 1.80 and 100/60 where patient 7 has 1.65 and 120/80.
    execute(QStringLiteral("UPDATE paciente SET hc_ta = '120', hc_ta2 = '80', hc_temp = '36.5', hc_peso = '70', "
                           "hc_talla = '1.65' WHERE paciente_ID = 7"));
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion, hc_ta, "
                           "hc_ta2, hc_talla) VALUES (8, 'Sol', 'Eva', '2026-03-01 09:00:00', '100', '60', '1.80')"));
    // One route to the prescriptions page and the vital signs a new prescription must carry after
    // it. All routes run in the same window, so a history left over from an earlier route could
    // leak into a later one, and the table would reveal it.
    struct Way {
        const char* name;
        const char* patientFirst; // the patient whose history is opened before patient 7 is chosen
        std::vector<const char*> labels; // followed from patient 7's patient page
        const char* carried; // re_ta:re_temp:re_peso:re_talla
        int news = 1; // new prescriptions made one after the other; the last is read
    };
    // With only the height carried, the joined text is "/" for the blood pressure, two empty parts
    // for temperature and weight, then 1.65, giving "/:::1.65". The second row makes two
    // prescriptions in a row: the first must not use up the values the history left. The last two
    // rows visit a history but reach the page from the patient page, so that visit must not count.
    const Way ways[] = {
        {"after the history", nullptr, {"MenuHC", "MenuRecetas2"}, "120/80:36.5:70:1.65"},
        {"the second after the history", nullptr, {"MenuHC", "MenuRecetas2"}, "120/80:36.5:70:1.65", 2},
        {"from the patient page", nullptr, {"MenuRecetas"}, "/:::1.65"},
        {"from the patient page, the history seen before", nullptr, {"MenuHC", "MenuPacientes2", "MenuRecetas"}, "/:::1.65"},
        {"from the patient page, another patient's history seen before", "8", {"MenuRecetas"}, "/:::1.65"},
    };
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    // Returns to the patient page and refills its list before selecting, so the choice works from
    // whatever page the previous route ended on. The assertion leaves only this lambda, not the
    // test.
    const auto choose = [&](const char* key) {
        panel().Menu_Action(QStringLiteral("Pacientes"));
        panel().pacientes().PacientesLista(PatientListStatements::all());
        patients->selectRow(patients->findRowByTag(QVariant(QByteArray(key).toLongLong())));
        ASSERT_EQ(Variables::mCurrentPacienteID, QLatin1String(key));
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Emptying the table keeps the query below from reading a prescription made by an earlier
        // route.
        execute(QStringLiteral("DELETE FROM receta"));
        if (way.patientFirst) {
            choose(way.patientFirst);
            QTest::mouseClick(find<QWidget>(QStringLiteral("MenuHC")), Qt::LeftButton);
        }
        // Patient 7 is chosen after the optional visit to the other patient's history, so that
        // history is the last one seen when the labels are followed.
        choose(PatientId);
        for (const char* label : way.labels)
            QTest::mouseClick(find<QWidget>(QLatin1String(label)), Qt::LeftButton);
        ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Recetas);
        for (int made = 0; made < way.news; ++made)
            press("Canvas82");

        // The highest re_ID is the prescription made last, which matters for the route that makes
        // two.
        EXPECT_EQ(scalar(QStringLiteral("SELECT re_ta || ':' || re_temp || ':' || re_peso || ':' || re_talla AS value "
                                        "FROM receta ORDER BY re_ID DESC LIMIT 1")),
                  QLatin1String(way.carried));
        EXPECT_EQ(field("re_talla").text(), QStringLiteral("1.65"));
    }
}

TEST_F(PrescriptionsTest, ListsNewestFirstNumberedWithTheirCount)
{
    storePrescription(1, 1, QStringLiteral("2024-03-05 18:40:00"), QStringLiteral("110/70"));
    storePrescription(2, 2, QStringLiteral("2025-01-10 09:00:00"));
    storePrescription(3, 3, QStringLiteral("2025-01-10 09:00:00"));
    // Dates are compared as text, and a letter sorts after a digit, so in descending order this
    // row comes before 2025 and 2024.
    storePrescription(4, 4, QStringLiteral("no es fecha"));
    openFromPatientPage();

    ASSERT_EQ(prescriptions().rowCount(), 4);
    const int order[] = {4, 3, 2, 1}; // text order puts the non-date first; same date: higher number first
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(prescriptions().rowTag(row).toInt(), order[row]);
        // Column 1 counts the rows from the top, so the newest is number 1 whatever its own re_IDn
        // is.
        EXPECT_EQ(prescriptions().cellText(row, 1), QString::number(row + 1));
    }
    EXPECT_EQ(prescriptions().cellText(0, 2), QString()); // no invented date
    EXPECT_EQ(prescriptions().cellText(3, 2), QStringLiteral("5 mar 2024"));
    EXPECT_EQ(prescriptions().cellText(3, 3), QStringLiteral("110/70"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalRecetas"))->text(), QStringLiteral("No. de Recetas Medicas: 4"));
    // The first row is shown; a date that is no date gives the page no date either.
    EXPECT_EQ(field("re_id").text(), QStringLiteral("4"));
    // The page must not keep a date from elsewhere when the shown prescription has none it can
    // read.
    EXPECT_EQ(Variables::re_creacion, QString());

    // The second argument narrows the list by a piece of text: "2025-01" fits the two
    // prescriptions of 10 January 2025 and neither of the others.
    page().RecetasLista(QLatin1String(PatientId), QStringLiteral("2025-01"));
    EXPECT_EQ(prescriptions().rowCount(), 2);
    // The search text is treated as data. Were it joined into the statement, its OR 1=1 would
    // bring back rows; instead nothing matches, and the label tells an empty search apart from a
    // patient without prescriptions.
    page().RecetasLista(QLatin1String(PatientId), QStringLiteral("' OR 1=1 --"));
    EXPECT_EQ(prescriptions().rowCount(), 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalRecetas"))->text(), QStringLiteral("Ninguna receta coincide con la búsqueda."));
}

TEST_F(PrescriptionsTest, SaveAndAutosaveKeepDateAndHourAndReselectTheSavedPrescription)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    openFromPatientPage();
    // Row 1 holds prescription 2, the older one. Saving it rather than the first row shows whether
    // the selection survives the refill.
    prescriptions().selectRow(1);
    // The text is long enough to reveal a cut, and it has a two-character line break, which
    // QPlainTextEdit gives back as a single one. The stored text is therefore compared with the
    // area and not with this string.
    const QString longText = QString(5000, QLatin1Char('x')) + QStringLiteral("\r\nfin");
    field("re_fc").setText(QStringLiteral("72"));
    find<QPlainTextEdit>(QStringLiteral("re_tratamiento"))->setPlainText(longText);
    panel().state().Lista1 = 0; // another row than the one saved: the key decides
    press("Canvas83");

    // The save writes the changed heart rate but leaves the creation date and the hour '9:00'
    // exactly as storePrescription put them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_fc || '|' || re_fecha || '|' || re_hora AS value FROM receta WHERE re_ID=2")),
              QStringLiteral("72|2026-03-14 10:00:00|9:00"));
    // The area keeps one kind of line break; what it shows is what is stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_tratamiento AS value FROM receta WHERE re_ID=2")),
              find<QPlainTextEdit>(QStringLiteral("re_tratamiento"))->toPlainText());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT re_tratamiento AS value FROM receta WHERE re_ID=2")).startsWith(QString(5000, QLatin1Char('x'))));
    EXPECT_EQ(prescriptions().rowTag(prescriptions().selectedRow()).toInt(), 2);
    EXPECT_EQ(field("re_id").text(), QStringLiteral("2"));

    field("re_peso").setText(QStringLiteral("81"));
    // No icon is pressed: the pointer entering the list is what stores the weight. The list still
    // shows 60, the weight storePrescription gave.
    pointerEnters(&prescriptions());
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_peso AS value FROM receta WHERE re_ID=2")), QStringLiteral("81"));
    EXPECT_EQ(prescriptions().cellText(1, 4), QStringLiteral("60")); // the list is not refilled
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_fecha AS value FROM receta WHERE re_ID=2")),
              QStringLiteral("2026-03-14 10:00:00"));
}

TEST_F(PrescriptionsTest, TheLockLabelFollowsTheHoursPartOnly)
{
    // The label looks at the hours left after whole days are taken out. From 10:10 the day before
    // to 10:30 is 24 hours and 20 minutes, so the hours part is 0 and the label stays empty,
    // although more time has passed than in the 2-hour case.
    const struct {
        const char* created;
        const char* label;
    } cases[] = {
        {"2026-03-15 10:00:00", ""},                   // 30 minutes
        {"2026-03-15 08:30:00", "GUARDADO BLOQUEADO"}, // 2 hours
        {"2026-03-14 10:10:00", ""},                   // 1 day and 20 minutes
    };
    int id = 1;
    for (const auto& lockCase : cases)
        storePrescription(id, id, QLatin1String(lockCase.created)), ++id;
    openFromPatientPage();
    auto* lock = find<QLabel>(QStringLiteral("PacienteFolio4"));
    for (const auto& lockCase : cases) {
        // The position in the array plus one is the id given in the loop above. Finding the row by
        // that key keeps the test independent of how the list is sorted.
        const int row = prescriptions().findRowByTag(int(&lockCase - cases) + 1);
        prescriptions().selectRow(row);
        // A marker text proves that the save rewrites the label even when the result is empty;
        // without it, an untouched label would pass.
        lock->setText(QStringLiteral("antes"));
        press("Canvas83");
        EXPECT_EQ(lock->text(), QLatin1String(lockCase.label)) << lockCase.created;
    }
    EXPECT_FALSE(lock->isVisible());
}

TEST_F(PrescriptionsTest, DeletingAskesAndRemovesThePrescriptionWithItsLines)
{
    // Prescription 1 is the newer, so it is shown on opening and is the one the delete icon acts
    // on. It also owns the only drug line.
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    storeLine(1, QStringLiteral("A"), QStringLiteral("a"));
    openFromPatientPage();

    // The answer is queued before the press, because the dialog asks for it while the click is
    // being handled. Cancelling must leave both prescriptions.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press("Canvas84");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM receta")), QStringLiteral("2"));
    EXPECT_EQ(scriptedDialogs().confirmations().last().message, QStringLiteral("¿Deseas eliminar la receta medica seleccionada?"));

    // A failing statement undoes the whole delete; the list keeps the row.
    execute(QStringLiteral("CREATE TRIGGER keep_lines BEFORE DELETE ON detalles_recetas BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas84");
    // The trigger's own text, 'bloqueado', reaches the user behind the fixed start of the message.
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error al eliminar la receta medica: bloqueado"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM receta WHERE re_ID=1")), QStringLiteral("1"));
    EXPECT_EQ(prescriptions().rowCount(), 2);
    EXPECT_EQ(field("re_id").text(), QStringLiteral("1"));

    execute(QStringLiteral("DROP TRIGGER keep_lines"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    // With the trigger gone, the same press succeeds and takes the drug line along with the
    // prescription.
    press("Canvas84");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM receta WHERE re_ID=1")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM detalles_recetas")), QStringLiteral("0"));
    EXPECT_EQ(prescriptions().rowCount(), 1);
    // The next prescription shows, and what is typed goes into it.
    EXPECT_EQ(field("re_id").text(), QStringLiteral("2"));
    EXPECT_EQ(prescriptions().selectedRow(), 0);
    typeKeys(&field("re_dx"), QStringLiteral("Otitis"));
    press("Canvas83");
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_dx AS value FROM receta WHERE re_ID=2")), QStringLiteral("Otitis"));

    // With none left, nothing can be typed into a prescription that is gone: the page is inactive.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas84");
    EXPECT_EQ(prescriptions().rowCount(), 0);
    EXPECT_EQ(field("re_id").text(), QString());
    EXPECT_FALSE(field("re_dx").isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("GroupBoxAB"))->isEnabled());

    // No answer is queued this time: with nothing shown, the page gives a message instead of
    // asking for confirmation.
    press("Canvas84"); // nothing shown any more
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona una receta medica."));
}

TEST_F(PrescriptionsTest, AFailingSaveKeepsWhatWasTyped)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openFromPatientPage();
    // The trigger aborts any UPDATE on receta, so saving fails while reading still works.
    execute(QStringLiteral("CREATE TRIGGER frozen BEFORE UPDATE ON receta BEGIN SELECT RAISE(ABORT, 'solo lectura'); END"));
    field("re_dx").setText(QStringLiteral("Faringitis"));
    press("Canvas83");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error: solo lectura"));
    EXPECT_EQ(field("re_dx").text(), QStringLiteral("Faringitis"));

    execute(QStringLiteral("DROP TRIGGER frozen"));
    // The text left in the field by the failed save is still pending, so the next autosave stores
    // it without retyping.
    pointerEnters(&prescriptions());
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_dx AS value FROM receta")), QStringLiteral("Faringitis"));
}

TEST_F(PrescriptionsTest, APrescriptionDeletedWhileListedLeavesTheCleanPage)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    openFromPatientPage();
    // The row disappears from the table but stays in the list, as if it had been deleted from
    // elsewhere.
    execute(QStringLiteral("DELETE FROM receta WHERE re_ID=2"));
    prescriptions().selectRow(1);
    // Selecting the stale row must clear the page. Keeping prescription 1's values would show one
    // record under another's row.
    EXPECT_EQ(field("re_id").text(), QString());
    // With no prescription shown, this icon must not store a drug line that belongs to nobody.
    press("Canvas97");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM detalles_recetas")), QStringLiteral("0"));
}

TEST_F(PrescriptionsTest, ThePrintModeSwitchKeepsItsPageAcrossPrescriptions)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    openFromPatientPage();
    auto* mode = find<SegmentedControl>(QStringLiteral("SegmentedControlRecetas"));
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelRecetas"));
    EXPECT_TRUE(page().printsDrugLines());
    // The second segment turns to page 1 and switches off printing of drug lines. Both must
    // outlast showing another prescription, so loading one may not reset the mode.
    QTest::mouseClick(mode->segment(1), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 1);
    prescriptions().selectRow(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_FALSE(page().printsDrugLines());
}

TEST_F(PrescriptionsTest, EveryTemplateChoiceReplacesTheTreatment)
{
    // Both templates share the code GRIPE, so the choice has to be resolved by row or key; going
    // by code could return 'Reposo' for the second one.
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_contendio) VALUES (1, 'GRIPE', 'Reposo'), (2, 'GRIPE', 'Líquidos')"));
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openFromPatientPage();
    auto* picker = find<TemplatePicker>(QStringLiteral("PopupMenuRTX"));
    auto* treatment = find<QPlainTextEdit>(QStringLiteral("re_tratamiento"));
    picker->refill();
    ASSERT_EQ(picker->count(), 2);
    treatment->setPlainText(QStringLiteral("escrito"));
    emit picker->activated(1);
    EXPECT_EQ(treatment->toPlainText(), QStringLiteral("Líquidos"));
    treatment->setPlainText(QStringLiteral("escrito otra vez"));
    // The chosen row does not change here, so a handler that waited for a changed index would
    // leave the typed text in place.
    emit picker->activated(1); // the same template again
    EXPECT_EQ(treatment->toPlainText(), QStringLiteral("Líquidos"));
    // The field holds the key of the chosen template, pl_ID 2, not its code.
    EXPECT_EQ(field("TextFieldRTx").text(), QStringLiteral("2"));
}

TEST_F(PrescriptionsTest, AnArrowKeyInTheListStoresThePrescriptionBeforeAnotherShows)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    openFromPatientPage();
    prescriptions().selectRow(1);
    typeKeys(&field("re_fc"), QStringLiteral("72"));
    // The expected value is read back from the field, so the test compares with what the field
    // really accepted.
    const QString typed = field("re_fc").text();

    // Up moves from row 1 to row 0, which shows prescription 1. The typed heart rate has to be
    // stored before the fields are refilled, and under key 2, not under the newly selected one.
    pressKey(prescriptions(), Qt::Key_Up);

    EXPECT_EQ(scalar(QStringLiteral("SELECT re_fc AS value FROM receta WHERE re_ID=2")), typed);
    EXPECT_EQ(field("re_id").text(), QStringLiteral("1"));
}
