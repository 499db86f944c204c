/*
 * Drives the patient page through its search field, criterion box and filter box, then reads back
 * the listed keys, the total label, the current patient and the dialogs shown. SetUp stores three
 * patients and five notes whose values are chosen so that each search separates them, and the
 * expected keys in the tests refer to those rows. Most tests read the list right after typing,
 * which works because a search of so few rows is finished by then. The two tests with a large note
 * table wait for the model's reset instead. One test leaves the page out and asks SQLite how it
 * would run the statements.
 */
#include "PatientPageTest.h"

#include "app/Variables.h"
#include "widgets/RecordList.h"

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace PatientListStatements;

namespace {

class PatientSearchTest : public PatientPageTest {
protected:
    void SetUp() override
    {
        // The base fixture must be ready before rows are stored. A fatal assertion inside it ends
        // only that function, so without the check below the inserts would run on a half-built
        // fixture.
        PatientPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // Birth dates are stored day first without leading zeros, while creation stamps are year
        // first, here with a time. The date cases depend on both forms.
        storePatient(1, {{"paciente_apellidos", "García"}, {"paciente_nombre", "Ana"}, {"paciente_celular", "55 1200"},
                         {"paciente_email", "ana@mail.com"}, {"paciente_direccion", "Av. Juárez 10"},
                         {"paciente_edad", "34 años 2 meses 5 días "}, {"paciente_curp", "GAAA900305"},
                         {"paciente_refenrenciado", "Dr. Soto"}, {"paciente_responsable", "Luis"},
                         {"paciente_genero", "Femenino"}, {"paciente_telefonos", "5566"},
                         {"paciente_nacimiento", "5/3/1990"}, {"creacion", "2020-03-12 09:00:00"},
                         {"hc_grupo", "O+"}, {"hc_deteccion_oportuna_cancer", "Negativo"},
                         {"hc_dx_tres", "Diabetes tipo 2"}, {"paciente_star", "1"}});
        // Holds the characters that have a meaning in SQL text or in patterns: an apostrophe, a
        // percent sign and an underscore. Its creation stamp is a day without a time.
        storePatient(2, {{"paciente_apellidos", "O'Brien"}, {"paciente_nombre", "Bea"}, {"paciente_genero", "Masculino"},
                         {"paciente_nacimiento", "15/3/1990"}, {"creacion", "2021-01-05"}, {"hc_dx_uno", "Asma"},
                         {"paciente_direccion", "100% Calle_Real"}, {"paciente_star", "2"}});
        // Created on the same day as patient 2 but with a time, so its stamp sorts later and the
        // newest-first order is 3, 2, 1. It has no birth date, so no birth date search may list
        // it.
        storePatient(3, {{"paciente_apellidos", "López"}, {"paciente_nombre", "Ciro"}, {"creacion", "2021-01-05 18:00:00"},
                         {"paciente_star", "1"}});
        // The matching diagnosis sits in different columns, cases and accents, and twice for
        // patient 1, so a search has to look through several columns and still list that patient
        // once. Note 5 has no diagnosis and a stamp with a time.
        addNote(1, 1, "2024-05-02", {{"ne_dx_dos", "Migraña crónica"}});
        addNote(2, 1, "2024-06-10", {{"ne_dx_cinco", "migraña"}});
        addNote(3, 1, "2024-06-10", {{"ne_dx_uno", "Otro"}});
        addNote(4, 2, "2024-06-10", {{"ne_dx_tres", "Migraña"}});
        addNote(5, 3, "2024-05-02 18:30:00", {});
    }

    // Inserts one note, using the id for both ne_ID and ne_IDn. Values are bound, but the column
    // names go into the statement as text, so pass only literal column names.
    void addNote(int id, int patient, const QString& date, const QMap<QString, QString>& columns)
    {
        QString names = QStringLiteral("ne_ID, ne_IDn, paciente_ID, ne_fecha");
        QString marks = QStringLiteral("?, ?, ?, ?");
        // These four follow the order of the names above. The loop then extends names, marks and
        // values together, which keeps each value under its own column.
        QVariantList values{id, id, patient, date};
        for (auto column = columns.begin(); column != columns.end(); ++column) {
            names += QStringLiteral(", ") + column.key();
            marks += QStringLiteral(", ?");
            values << column.value();
        }
        execute(QStringLiteral("INSERT INTO ne (%1) VALUES (%2)").arg(names, marks), values);
    }

    // The listed patients' keys, in the list's order.
    QList<qint64> listedKeys()
    {
        QList<qint64> keys;
        // A tag that is not a number would turn into 0, which is no stored patient's key, so it
        // would show up as a mismatch.
        for (int row = 0; row < list()->rowCount(); ++row)
            keys << list()->rowTag(row).toLongLong();
        return keys;
    }
};

} // namespace

TEST_F(PatientSearchTest, EachCriterionFindsThePatientsWhoseFieldContainsTheText)
{
    struct Case {
        int criterion;
        QString text;
        QList<qint64> found;
    };
    // The birth date "5/3/1990" must find only patient 1, although "15/3/1990" contains the same
    // characters, whereas "3/1990" finds both. The heart criteria compare paciente_star and ignore
    // the text, so "whatever" still lists 1 and 3. "G_rc" would match "Garc" if the underscore
    // were a wildcard, hence its empty result.
    const Case cases[] = {
        {Apellidos, "garc", {1}},
        {Apellidos, "garcia", {1}}, // neither case nor accents count, on either side
        {Apellidos, "GARCÍA", {1}},
        {Apellidos, "lópez", {3}},
        {Apellidos, "LOPEZ", {3}},
        {Direccion, "juarez", {1}},
        {Edad, "AÑOS", {1}},
        {Apellidos, "", {1, 2, 3}},
        {Celular, "1200", {1}},
        {Correo, "MAIL", {1}},
        {DiagnosticosHistoria, "diabetes", {1}},
        {DiagnosticosHistoria, "asma", {2}},
        {DiagnosticosNotas, "migra", {1, 2}}, // each patient once, however many notes match
        {DiagnosticosNotas, "MIGRANA", {1, 2}},
        {Direccion, "Juárez", {1}},
        {Edad, "2", {1}},
        {Identificacion, "900305", {1}},
        {Nombre, "bea", {2}},
        {Referencia, "Soto", {1}},
        {Responsable, "Luis", {1}},
        {Sexo, "masc", {2}},
        {Telefono, "556", {1}},
        {FechaNacimiento, "5/3/1990", {1}}, // a whole date is that date, leading zeros aside
        {FechaNacimiento, "05/03/1990", {1}},
        {FechaNacimiento, "15/03/1990", {2}},
        {FechaNacimiento, "15-03-1990", {2}}, // every date criterion reads "-" like "/"
        {FechaNacimiento, "3/1990", {1, 2}}, // a month is each date of it, leading zeros aside
        {FechaNacimiento, "03/1990", {1, 2}},
        {FechaNacimiento, "4/1990", {}},
        {FechaNacimiento, "1990", {1, 2}}, // a year is found within the stored date
        {FechaNacimiento, "31/02/1990", {}},
        {FechaCreacionPaciente, "12/03/2020", {1}},
        {FechaCreacionPaciente, "12-03-2020", {1}},
        {FechaCreacionPaciente, "5/1/2021", {2, 3}},
        {FechaCreacionPaciente, "31/02/2021", {}},
        {FechaCreacionPaciente, "03/2020", {1}}, // a month or a year: its days
        {FechaCreacionPaciente, "1-2021", {2, 3}},
        {FechaCreacionPaciente, "2021", {2, 3}},
        {FechaCreacionPaciente, "2019", {}},
        {FechaCreacionPaciente, "13/2021", {}},
        {FechaCreacionPaciente, "marzo", {}},
        {FechaCreacionNota, "10/06/2024", {1, 2}},
        {FechaCreacionNota, "2/5/2024", {1, 3}}, // stamps of the day alone and with their time
        {FechaCreacionNota, "02/05/2024", {1, 3}},
        {FechaCreacionNota, "31/02/2024", {}},
        {FechaCreacionNota, "10-06-2024", {1, 2}},
        {FechaCreacionNota, "05/2024", {1, 3}},
        {FechaCreacionNota, "6/2024", {1, 2}},
        {FechaCreacionNota, "2024", {1, 2, 3}},
        {FechaCreacionNota, "2023", {}},
        {GrupoSanguineo, "O+", {1}},
        {DeteccionCancer, "nega", {1}},
        {CorazonRojo, "whatever", {1, 3}},
        {CorazonNaranja, "", {2}},
        {CorazonVerde, "", {}},
        // typed characters are matched as they are, never as patterns or statements
        {Apellidos, "O'Brien", {2}},
        {Direccion, "100%", {2}},
        {Direccion, "%", {2}},
        {Direccion, "_", {2}},
        {Apellidos, "G_rc", {}},
        {Apellidos, "' OR '1'='1", {}},
        {Apellidos, "x'); DELETE FROM paciente; --", {}},
    };
    // Gives the first search a current patient to clear. The later cases then check that searching
    // does not select one again.
    chooseRow(0);
    for (const Case& c : cases) {
        // The typed text is inserted last, so a percent sign in it, as in "100%", is not taken for
        // another place marker.
        const std::string name = QStringLiteral("%1 \"%2\"").arg(c.criterion).arg(c.text).toStdString();
        search(c.criterion, c.text);
        QList<qint64> found = listedKeys();
        // The list is ordered by creation, newest first. Sorting compares only which patients were
        // found; other tests check the order.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found) << name;
        EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty()) << name;
        EXPECT_TRUE(field("papellidos")->text().isEmpty()) << name;
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    // The three stored patients must survive the case whose text contains a DELETE statement.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM paciente")), QStringLiteral("3"));
}

// A day, a month or a year of a creation stamp is a range of the stamp's index, read from the
// index alone.
TEST_F(PatientSearchTest, CreationDatesAreAnsweredFromTheStampIndexes)
{
    // Builds the statement for a criterion and text, and has SQLite describe its plan instead of
    // running it. The details are joined one per line, so a caller can look for one step among
    // several.
    const auto plan = [this](int criterion, const QString& typed) {
        const PatientListStatement statement = PatientListStatements::search(criterion, typed);
        QString details;
        // The loop ends on an empty optional as well as after the last row. A failed query thus
        // yields an empty plan, which contains no index and fails the expectation.
        for (std::optional<RecordSet> rows = database().SQLSelect(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql,
                                                                  statement.values);
             rows && !rows->AfterLastRow(); rows->MoveNext())
            details += rows->Text(QStringLiteral("detail")) + QLatin1Char('\n');
        return details;
    };
    // SEARCH with two bounds means a seek into a range rather than a full scan, and COVERING means
    // the table's own rows are not read. The wording is SQLite's and can differ between its
    // releases, so an upgrade may require new texts here.
    const QString noteIndex = QStringLiteral("SEARCH TABLE ne USING COVERING INDEX ne_dia (ne_fecha>? AND ne_fecha<?)");
    const QString patientIndex =
        QStringLiteral("SEARCH TABLE paciente USING COVERING INDEX paciente_lista (creacion>? AND creacion<?)");
    for (const char* typed : {"10/06/2024", "06/2024", "2024"}) {
        const QString text = QString::fromLatin1(typed);
        // The plan after the stream operator is worked out only when the expectation fails.
        EXPECT_TRUE(plan(FechaCreacionNota, text).contains(noteIndex)) << plan(FechaCreacionNota, text).toStdString();
        EXPECT_TRUE(plan(FechaCreacionPaciente, text).contains(patientIndex))
            << plan(FechaCreacionPaciente, text).toStdString();
    }
}

TEST_F(PatientSearchTest, APastedTextOfAnyLengthIsSearchedWithoutAnError)
{
    // The text starts with a stored surname, so cutting it short could wrongly find patient 1. At
    // 60,007 characters it also exceeds the 50,000 bytes SQLite allows by default for a LIKE
    // pattern, beyond which a statement fails instead of finding nothing.
    const QString pasted = QStringLiteral("García ") + QString(60000, QLatin1Char('x'));
    for (const int criterion : {Apellidos, DiagnosticosHistoria, DiagnosticosNotas, FechaNacimiento}) {
        search(criterion, pasted);
        EXPECT_EQ(listedKeys(), QList<qint64>{}) << criterion;
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'\n').toStdString();
    // An ordinary search must still work after the long ones, which also shows that the empty
    // lists above were real results.
    search(Apellidos, QStringLiteral("garcía"));
    EXPECT_EQ(listedKeys(), QList<qint64>{1});
}

TEST_F(PatientSearchTest, ChangingTheCriterionClearsTheSheetAndSearchesOnTheNextKeystroke)
{
    search(Apellidos, QStringLiteral("L"));
    ASSERT_EQ(listedKeys(), (QList<qint64>{3}));
    chooseRow(0);

    // The criterion constants double as the box's entry indexes, so their order must stay that of
    // the entries.
    find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(Nombre);

    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    // Still the surname result. Had the change searched again, "L" would be looked for in Ana, Bea
    // and Ciro and the list would be empty.
    EXPECT_EQ(listedKeys(), (QList<qint64>{3}));
    field("SearchControl1")->setText(QStringLiteral("Le"));
    EXPECT_EQ(listedKeys(), QList<qint64>{}) << "no given name contains \"le\"";
}

TEST_F(PatientSearchTest, MostrarTodosEmptiesTheSearchAndListsEveryPatient)
{
    search(Apellidos, QStringLiteral("García"));
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    EXPECT_TRUE(field("SearchControl1")->text().isEmpty());
    // Compared unsorted on purpose, since the order by creation has to return too.
    EXPECT_EQ(listedKeys(), (QList<qint64>{3, 2, 1}));
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
}

TEST_F(PatientSearchTest, FixedFiltersListTheirPatients)
{
    // Dates are counted back from today in UTC. The local date can be a day away from it, enough
    // to move patients 3 and 4, who stand one day apart at a threshold.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // Called with and without leading zeros, so that the filters have to read both forms.
    const auto dayFirst = [](const QDate& date, const char* format) { return date.toString(QLatin1String(format)); };
    execute(QStringLiteral("DELETE FROM paciente"));
    // QVariant lets a date be NULL, by default construction, or an empty text. The two are stored
    // differently but must both count as due.
    struct Patient {
        int id;
        QVariant pap;
        QVariant colpo;
    };
    const Patient patients[] = {
        {1, QVariant(), "1/1/2000"},                                  // Pap never recorded (NULL)
        {2, "", dayFirst(today, "d/M/yyyy")},                         // Pap empty
        {3, dayFirst(today.addDays(-365), "dd/MM/yyyy"), QVariant()}, // on the threshold's day
        {4, dayFirst(today.addDays(-364), "d/M/yyyy"), dayFirst(today.addDays(-200), "dd/MM/yyyy")},
        {5, dayFirst(today.addDays(-400), "d/M/yyyy"), dayFirst(today.addDays(-10), "d/M/yyyy")},
        {6, "no recuerda", dayFirst(today.addDays(-179), "d/M/yyyy")},
        {7, dayFirst(today.addDays(-30), "dd/MM/yyyy"), dayFirst(today.addDays(-30), "dd/MM/yyyy")},
    };
    for (const Patient& p : patients)
        storePatient(p.id, {{"hc_pap_fecha", p.pap}, {"hc_colpo_fecha", p.colpo}});
    // Neither patient gets a study date. A "No" or an empty text must not count as set: patient 8
    // is absent from entry 6, and patient 9 from entries 5 and 7.
    storePatient(8, {{"hc_infertilidad", "Si"}, {"hc_menopausia", "No"}, {"paciente_recurrente", "Si"}});
    storePatient(9, {{"hc_menopausia", "Si"}, {"paciente_recurrente", ""}});
    execute(QStringLiteral("INSERT INTO embarazo (paciente_id, trimestre) VALUES (8, 'Primer Trimestre'), "
                           "(8, 'Primer Trimestre'), (9, 'Segundo Trimestre'), (9, 'Fin Embarazo'), "
                           "(7, 'Tercer Trimestre')"));
    const QList<qint64> neverChecked{8, 9}; // studies never recorded are due

    struct Case {
        int entry;
        QList<qint64> listed;
    };
    // Entry 8 takes the missing, empty and unreadable Pap dates of 1, 2 and 6 and those 365 and
    // 400 days old, but not 364 days. Entry 9 leaves out patient 4, whose colpo date is 200 days
    // old. Only patient 7, with both dates 30 days old, is missing from entry 10.
    const Case cases[] = {
        {1, {8}}, // each patient once, however many of its pregnancies match
        {2, {9}},
        {3, {7}},
        {4, {9}},
        {5, {8}},
        {6, {9}},
        {7, {8}},
        {8, QList<qint64>{1, 2, 3, 5, 6} + neverChecked},
        {9, QList<qint64>{1, 3} + neverChecked},
        {10, QList<qint64>{1, 2, 3, 4, 5, 6} + neverChecked},
    };
    auto* filters = find<QComboBox>(QStringLiteral("pfiltro3"));
    for (const Case& c : cases) {
        // A combo box signals only a change of index, so consecutive cases must name different
        // entries.
        filters->setCurrentIndex(c.entry);
        QList<qint64> listed = listedKeys();
        std::sort(listed.begin(), listed.end());
        QList<qint64> expected = c.listed;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected) << c.entry;
    }

    // The title entry clears the sheet and leaves the list as it is.
    chooseRow(0);
    filters->setCurrentIndex(0);
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    // The eight rows of entry 10, the last filter applied: six dated patients plus 8 and 9.
    EXPECT_EQ(list()->rowCount(), 8);
}

TEST_F(PatientSearchTest, AKeystrokeDuringASlowSearchShowsOnlyTheLatestTextsResult)
{
    // Enough notes that a search of their diagnoses takes longer than a frame.
    execute(QStringLiteral("WITH RECURSIVE counted(n) AS (SELECT 10 UNION ALL SELECT n + 1 FROM counted WHERE n < 150000) "
                           "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_dx_uno) "
                           "SELECT n, n, 3, '2024-01-01', 'Lumbalgia' FROM counted"));
    // The spy is attached to the view's model before anything is typed, so that each refill of the
    // list counts as one reset.
    auto* view = list()->findChild<QTableView*>();
    QSignalSpy fills(view->model(), &QAbstractItemModel::modelReset);
    find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(DiagnosticosNotas);

    field("SearchControl1")->setText(QStringLiteral("lumba"));
    EXPECT_EQ(fills.count(), 0) << "the search ran off the window's thread";
    // Typed before the test lets the event loop run. The first text matches only patient 3's bulk
    // notes, so showing its rows would list 3 instead of 1 and 2.
    field("SearchControl1")->setText(QStringLiteral("migra"));

    auto* total = find<QLabel>(QStringLiteral("TotalPacientes"));
    // Handles events until the first reset, for at most 30 seconds. The count of one then shows
    // that no earlier fill came before the expected rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fills.count() > 0; }, 30000));
    EXPECT_EQ(fills.count(), 1) << "the first text's rows were never shown";
    QList<qint64> found = listedKeys();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (QList<qint64>{1, 2}));
    EXPECT_EQ(total->text(), QStringLiteral("Actualizando... | No. de pacientes: 2"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PatientSearchTest, ASlowSearchSaysSoUntilItsRowsArrive)
{
    // Adds 149,991 notes, numbered from 10 to stay clear of the five from SetUp. Their diagnosis
    // matches neither text below, so they slow the search without changing its result.
    execute(QStringLiteral("WITH RECURSIVE counted(n) AS (SELECT 10 UNION ALL SELECT n + 1 FROM counted WHERE n < 150000) "
                           "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_dx_uno) "
                           "SELECT n, n, 3, '2024-01-01', 'Lumbalgia' FROM counted"));
    auto* total = find<QLabel>(QStringLiteral("TotalPacientes"));
    QWidget* wheel = find<QWidget>(QStringLiteral("ProgressWheel1"));
    auto* view = list()->findChild<QTableView*>();
    find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(DiagnosticosNotas);

    struct Case {
        QString text;
        QString shownOnceDone;
    };
    // One text without a match and one with two, because the label ends differently: a sentence
    // for an empty result, a count otherwise.
    const Case cases[] = {
        {QStringLiteral("nadie"), QStringLiteral("Ningún paciente coincide con la búsqueda.")},
        {QStringLiteral("migra"), QStringLiteral("Actualizando... | No. de pacientes: 2")},
    };
    for (const Case& c : cases) {
        // A new spy for each case starts again from zero resets.
        QSignalSpy fills(view->model(), &QAbstractItemModel::modelReset);
        field("SearchControl1")->setText(c.text);
        // Stops the test here, since the checks of the waiting state mean nothing once the rows
        // have arrived.
        ASSERT_EQ(fills.count(), 0) << "the search ran off the window's thread";
        EXPECT_EQ(total->text(), QStringLiteral("Buscando pacientes...")) << c.text.toStdString();
        EXPECT_TRUE(wheel->isVisible());
        // The pointer passing over the list meanwhile does not hide that a search runs.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // Delivered directly, without a turn of the event loop, so the search's rows cannot slip
        // in before the label is read again.
        QCoreApplication::sendEvent(list(), &enter);
        EXPECT_EQ(total->text(), QStringLiteral("Buscando pacientes..."));

        ASSERT_TRUE(QTest::qWaitFor([&] { return fills.count() > 0; }, 30000));
        // Read straight after the wait, so the page has to update the label and the wheel together
        // with the rows, not at some later time.
        EXPECT_EQ(total->text(), c.shownOnceDone);
        EXPECT_FALSE(wheel->isVisible()) << "the wheel stops with the rows";
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// However a search is cleared, and whatever it searched, the list is the opening one again:
// every patient, newest first, counted.
TEST_F(PatientSearchTest, ClearingASearchListsEveryPatientAsTheWindowOpened)
{
    // A widget gets the keyboard focus only in an active window, and activation is granted by the
    // window system some time after the request, hence the wait.
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    auto* searchField = field("SearchControl1");
    const auto selectAllAndBackspace = [searchField] {
        QTest::keyClick(searchField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(searchField, Qt::Key_Backspace);
    };
    // The line edit's built-in clear button is a tool button among its children. A failed
    // assertion leaves only this lambda; the test goes on and then fails on the text that was not
    // cleared.
    const auto clearButton = [searchField] {
        auto* button = searchField->findChild<QToolButton*>();
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const std::function<void()> clearings[] = {selectAllAndBackspace, clearButton};
    for (int criterion : {Apellidos, DiagnosticosNotas, FechaCreacionNota, FechaNacimiento}) {
        for (const std::function<void()>& clear : clearings) {
            // Each search must list fewer than three patients, or clearing it would prove nothing.
            // "1990" finds nobody by surname or note diagnosis and two by birth date; the day
            // finds patients 1 and 3 by their notes.
            search(criterion, criterion == FechaCreacionNota ? QStringLiteral("02/05/2024") : QStringLiteral("1990"));
            ASSERT_LT(list()->rowCount(), 3) << criterion;
            searchField->setFocus();
            clear();
            EXPECT_TRUE(searchField->text().isEmpty()) << criterion;
            EXPECT_EQ(listedKeys(), (QList<qint64>{3, 2, 1})) << criterion;
            EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(),
                      QStringLiteral("Actualizando... | No. de pacientes: 3"))
                << criterion;
        }
    }
}

// The criterion box keeps the keyboard while its changes clear the sheet.
TEST_F(PatientSearchTest, ArrowKeysInTheCriterionBoxChangeItEachTime)
{
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    // With a patient chosen, the first key press has a sheet to clear, which is the moment the box
    // could lose the focus.
    chooseRow(0);
    auto* criterion = find<QComboBox>(QStringLiteral("pfiltro1"));
    criterion->setFocus();
    ASSERT_TRUE(criterion->hasFocus());

    QTest::keyClick(criterion, Qt::Key_Down);
    // Sent to whichever widget has the focus, as a real key would be. If clearing the sheet had
    // moved the focus, the box would stay one entry short.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

    EXPECT_EQ(criterion->currentIndex(), Apellidos + 2);
    EXPECT_TRUE(criterion->hasFocus());
    // Qt takes the focus away from a widget that is disabled, so the box must not be switched off
    // while the sheet is cleared.
    EXPECT_TRUE(criterion->isEnabled());
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
}
