/*
 * Checks what the patient list shows and what follows from choosing a row, searching, typing a
 * letter or coming back to the page. Tests store their patients first and open the window through
 * the first call that needs a widget, so the opening itself fills the list. From there they act
 * through the fixture's clicks and searches and compare the rows, the count label, the sheet
 * fields and the global current patient. Where the filling may still be going on, they wait for
 * the expected row count before looking further.
 */
#include "PatientPageTest.h"

#include "app/Pictures.h"
#include "app/Variables.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/NavigationLabel.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// The headings of columns 0 and 1 are a single space, not empty text, and the comparison is exact.
const QStringList Headings{" ", " ", "Apellidos", "Nombre(s)", "F. Nacimiento", "Sexo", "1er Diagnóstico",
                           "2do Diagnóstico"};

// Reads the headings from the model of the table inside the list, so they are the ones the view is
// given.
QStringList headings(RecordList* list)
{
    auto* view = list->findChild<QTableView*>();
    QStringList shown;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        shown << view->model()->headerData(column, Qt::Horizontal).toString();
    return shown;
}

} // namespace

TEST_F(PatientPageTest, WindowOpensOnAnEmptyPracticeWithTheEmptyListPicture)
{
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(headings(list()), Headings);
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(), QStringLiteral("No se ha creado ningún Paciente."));
    EmptyStateOverlay& overlay = panel().Canvas20();
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.pos(), QPoint(0, 0));
    // Equal cache keys mean that both pixmaps share the same image data; a look-alike loaded
    // separately would have another key.
    EXPECT_EQ(overlay.backdrop().cacheKey(), Pictures::existe_pacientes().cacheKey());
}

TEST_F(PatientPageTest, WindowOpensListingEveryPatientNewestFirstWithNoneChosen)
{
    storePatient(3, {{"paciente_apellidos", "Ruiz"}, {"paciente_nombre", "Ana"}, {"creacion", "2025-01-10 09:00:00"},
                     {"paciente_nacimiento", "5/3/1980"}, {"paciente_genero", "Femenino"},
                     {"hc_dx_uno", "Migraña"}, {"hc_dx_dos", "Asma"}});
    // Patients 7 and 9 have the same creation time, so the order between them rests on the key: 9
    // comes before 7.
    storePatient(7, {{"paciente_apellidos", "López"}, {"creacion", "2025-06-01 12:00:00"}});
    storePatient(9, {{"paciente_apellidos", "Zapata"}, {"creacion", "2025-06-01 12:00:00"}});

    EXPECT_EQ(listedSurnames(), (QStringList{"Zapata", "López", "Ruiz"}));
    // Patient 3 is the oldest and stands in row 2. Its second column reads "3" because of that
    // position; that it equals the key is a coincidence, which the loop over the row numbers rules
    // out.
    const QStringList ruiz{"", "3", "Ruiz", "Ana", "5/3/1980", "Femenino", "Migraña", "Asma"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(list()->cellText(2, column), ruiz.at(column)) << column;
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list()->cellText(row, 1), QString::number(row + 1)) << "rows are numbered, not keyed";
    // The key travels with the row as a 64-bit tag, since the visible number says nothing about
    // which patient it is.
    EXPECT_EQ(list()->rowTag(0), QVariant(qint64(9)));
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(), QStringLiteral("Actualizando... | No. de pacientes: 3"));
    // The picture is put away by moving it out of view, so its position is what tells whether it
    // covers the list.
    EXPECT_EQ(panel().Canvas20().pos(), EmptyStateOverlay::OutOfView);
    EXPECT_FALSE(field("papellidos")->isEnabled());
}

TEST_F(PatientPageTest, WindowOpensOnALargePracticeSayingItListsThenShowingEveryNumberWhole)
{
    // One recursive statement makes the 60,000 rows, far quicker than as many separate inserts.
    execute(QStringLiteral("WITH RECURSIVE counted(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counted WHERE n < 60000) "
                           "INSERT INTO paciente (paciente_ID, paciente_apellidos, creacion) "
                           "SELECT n, 'Apellido' || n, '2025-01-01 10:00:00' FROM counted"));
    auto* total = find<QLabel>(QStringLiteral("TotalPacientes"));
    // Neither count label shows a placeholder before its list is first filled.
    for (const char* name : {"TotalPacientes", "TotalRecetas"})
        EXPECT_NE(find<QLabel>(QLatin1String(name))->text(), QStringLiteral("Untitled")) << name;
    // The list may already be filled when the window is first looked at, so the waiting state is
    // checked only while there are no rows.
    if (list()->rowCount() == 0) {
        EXPECT_EQ(total->text(), QStringLiteral("Buscando pacientes..."));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("ProgressWheel1"))->isVisible());
    }

    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->rowCount() == 60000; }, 30000));
    EXPECT_EQ(total->text(), QStringLiteral("Actualizando... | No. de pacientes: 60000"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("ProgressWheel1"))->isVisible());
    auto* view = list()->findChild<QTableView*>();
    // Rows count from 0, so the last of 60,000 is row 59999 and shows the widest number, "60000".
    const QModelIndex last = view->model()->index(59999, 1);
    ASSERT_EQ(last.data().toString(), QStringLiteral("60000"));
    QStyleOptionViewItem option;
    // The size hint depends on the font, which has to be the view's own for a fair comparison with
    // the column width.
    option.initFrom(view);
    EXPECT_LE(view->itemDelegate()->sizeHint(option, last).width(), view->columnWidth(1)) << "the number is cut";
}

TEST_F(PatientPageTest, ChoosingARowMakesThePatientCurrentAndFillsTheSheet)
{
    storePatient(12, {{"paciente_apellidos", "Pérez López"}, {"paciente_nombre", "Ana"},
                      {"paciente_nacimiento", "5/3/1980"}, {"creacion", "2025-01-10 09:00:00"}});
    storePatient(4, {{"paciente_apellidos", "Otro"}, {"creacion", "2024-01-10 09:00:00"}});

    // Patient 12 was created a year after patient 4 and is therefore in row 0.
    chooseRow(0);

    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("12"));
    // The full name is the surnames, a space and the first name.
    EXPECT_EQ(Variables::nombre_paciente, QStringLiteral("Pérez López Ana"));
    EXPECT_EQ(field("papellidos")->text(), QStringLiteral("Pérez López"));
    EXPECT_TRUE(field("papellidos")->isEnabled());
    // The stored text has the day first: "5/3/1980" is 5 March, not 3 May.
    EXPECT_EQ(find<QDateEdit>(QStringLiteral("DateControl1"))->date(), QDate(1980, 3, 5));
    // From 5 March 1980, 46 years lead to 5 March 2026 and ten more days to 15 March, the day this
    // age is counted to. The trailing space is part of the text.
    EXPECT_EQ(field("pedad")->text(), QStringLiteral("46 años 0 meses 10 días "));
    EXPECT_EQ(Variables::pcreacion, QStringLiteral("2025-01-10 09:00:00"));
    EXPECT_EQ(panel().state().Lista2, 0);
    EXPECT_TRUE(panel().state().mSeleccionar);
    for (const char* name : {"MenuHC", "MenuNE", "MenuRecetas", "MenuIMG"})
        EXPECT_TRUE(find<NavigationLabel>(QLatin1String(name))->isEnabled()) << name;

    // Refilling the list chooses nothing and leaves the patient current with its sheet.
    page().PacientesLista(PatientListStatements::search(PatientListStatements::Apellidos, QStringLiteral("Otro")));
    // The search finds only "Otro", so the current patient is not even among the rows any more.
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("12"));
    EXPECT_TRUE(field("papellidos")->isEnabled());
    EXPECT_EQ(field("papellidos")->text(), QStringLiteral("Pérez López"));
}

TEST_F(PatientPageTest, AnEmptyStatementLeavesTheListAsItIs)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_star", "1"}});
    storePatient(2, {{"paciente_apellidos", "Dos"}});
    // Narrowing the list to the one starred patient first makes a difference visible: had the
    // empty statement listed everyone, "Dos" would appear too.
    search(PatientListStatements::CorazonRojo, QString());
    ASSERT_EQ(listedSurnames(), QStringList{"Uno"});

    page().PacientesLista({});

    EXPECT_EQ(listedSurnames(), QStringList{"Uno"});
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(), QStringLiteral("Actualizando... | No. de pacientes: 1"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PatientPageTest, ASearchWithoutHitsEmptiesTheListButKeepsThePictureAway)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}});
    // There is a patient, only no match. The picture stands for a practice without patients, so
    // here the label alone tells the user.
    search(PatientListStatements::Apellidos, QStringLiteral("nadie"));

    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(), QStringLiteral("Ningún paciente coincide con la búsqueda."));
    EXPECT_EQ(panel().Canvas20().pos(), EmptyStateOverlay::OutOfView);
}

TEST_F(PatientPageTest, PointerOverTheListShowsTheHint)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}});
    QWidget* wheel = find<QWidget>(QStringLiteral("ProgressWheel1"));
    EXPECT_FALSE(wheel->isVisible()) << "the wheel turns only while a fill waits for its rows";

    // The event is sent straight to the list, so the test doesn't depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(list(), &enter);

    EXPECT_FALSE(wheel->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(),
              QStringLiteral("Selecciona el icono de sincronización para mostrar nuevos pacientes"));
    // The hint replaces the count only until the list is filled again.
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalPacientes"))->text(), QStringLiteral("Actualizando... | No. de pacientes: 1"));
}

TEST_F(PatientPageTest, ToolbarPatientsListsEveryPatientWithNoneCurrent)
{
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"creacion", "2025-01-01 10:00:00"}});
    storePatient(2, {{"paciente_apellidos", "Dos"}, {"creacion", "2025-02-01 10:00:00"}});
    // The search leaves one row, a search text and a current patient, so that each of them has
    // something to be reset from.
    search(PatientListStatements::Apellidos, QStringLiteral("Uno"));
    chooseRow(0);

    panel().Menu_Action(QStringLiteral("Pacientes"));

    EXPECT_EQ(listedSurnames(), (QStringList{"Dos", "Uno"}));
    EXPECT_TRUE(field("SearchControl1")->text().isEmpty());
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    EXPECT_TRUE(field("papellidos")->text().isEmpty());
    EXPECT_FALSE(find<NavigationLabel>(QStringLiteral("MenuHC"))->isEnabled());
}

TEST_F(PatientPageTest, OpeningShowsTheControlsOfTheSpecialty)
{
    // For each specialty, filters tells whether pfiltro3 is to be visible and sheetPages whether
    // SegmentedControl2 is.
    struct Case {
        int specialty;
        bool filters;
        bool sheetPages;
    };
    const Case cases[] = {{1, true, false}, {3, false, true}, {4, false, false}};
    for (const Case& c : cases) {
        execute(QStringLiteral("UPDATE medico SET med_especialidad_sistema = ? WHERE med_id = 1"), {c.specialty});
        // Each case opens a window of its own after the specialty is changed, as the controls are
        // checked as they stand on opening. The window is destroyed at the end of its round.
        Panel opened;
        // A child widget counts as visible only when its window is shown.
        opened.show();
        EXPECT_EQ(opened.findChild<QComboBox*>(QStringLiteral("pfiltro3"))->isVisible(), c.filters) << c.specialty;
        auto* sheetPages = opened.findChild<SegmentedControl*>(QStringLiteral("SegmentedControl2"));
        EXPECT_EQ(sheetPages->isVisible(), c.sheetPages) << c.specialty;
        if (c.sheetPages) {
            // The second segment has index 1 and has to bring up the page of the same index, with
            // its fields.
            QTest::mouseClick(sheetPages->segment(1), Qt::LeftButton);
            EXPECT_EQ(opened.findChild<QStackedWidget*>(QStringLiteral("PagePanelFicha"))->currentIndex(), 1);
            EXPECT_TRUE(opened.findChild<QLineEdit*>(QStringLiteral("hcp_papa"))->isVisible());
        }
    }
}

// A typed letter looks for the patient by surname, from the row chosen on or from the top.
TEST_F(PatientPageTest, TypedLettersInTheListFindASurname)
{
    storePatient(1, {{"paciente_apellidos", "Ruiz"}, {"creacion", "2025-01-01 10:00:00"}});
    storePatient(2, {{"paciente_apellidos", "López"}, {"creacion", "2025-02-01 10:00:00"}});
    storePatient(3, {{"paciente_apellidos", "Zapata"}, {"creacion", "2025-03-01 10:00:00"}});
    ASSERT_EQ(listedSurnames(), (QStringList{"Zapata", "López", "Ruiz"}));
    panel().activateWindow();
    // Key focus needs an active window, and activation may arrive some time after it is asked for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    auto* view = list()->findChild<QTableView*>();
    view->setFocus();

    // No row is chosen, so the search starts at the top and passes Zapata and López to reach Ruiz
    // in row 2.
    QTest::keyClick(view, Qt::Key_R);
    EXPECT_EQ(list()->selectedRow(), 2);
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));

    // Starting from López in row 1, Zapata lies above, so the search has to go past the end and on
    // from the top.
    chooseRow(1);
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not "rz"
    QTest::keyClick(view, Qt::Key_Z);
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(field("papellidos")->text(), QStringLiteral("Zapata"));
}

// A name longer than the header's room is cut short with its whole text as tooltip, and the
// window keeps the width it has with a short name.
TEST_F(PatientPageTest, ALongNameInAPageHeaderIsElidedAndNeverWidensTheWindow)
{
    const QString surnames = QStringLiteral("Fernández de Córdoba y Mendoza-Villaseñor Altamirano Echeverría de la "
                                            "Santísima Trinidad Ortiz");
    storePatient(1, {{"paciente_apellidos", "Uno"}, {"paciente_nombre", "Ana"}, {"creacion", "2025-01-01 10:00:00"}});
    storePatient(2, {{"paciente_apellidos", surnames}, {"paciente_nombre", "María Guadalupe"},
                     {"creacion", "2025-02-01 10:00:00"}});
    // A fixed starting size gives the long name a definite width to respect.
    panel().resize(1350, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    auto* shown = find<QLabel>(QStringLiteral("Paciente5"));
    // Opens the notes page for the patient with this key. It lists everyone again first and looks
    // the row up by its tag, so it works from whatever page and order the window was left in.
    const auto openNotesOf = [this](qint64 patient) {
        panel().Menu_Action(QStringLiteral("Pacientes"));
        chooseRow(list()->findRowByTag(QVariant(patient)));
        QTest::mousePress(find<NavigationLabel>(QStringLiteral("MenuNE")), Qt::LeftButton);
        QTest::qWait(50);
    };
    openNotesOf(1);
    ASSERT_EQ(shown->text(), QStringLiteral("Uno"));
    // The width is taken with the short name shown, as the measure for the long one.
    const int width = panel().width();

    openNotesOf(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->toolTip() == surnames; }));
    EXPECT_EQ(panel().width(), width);
    // The label still returns the whole text; only the drawing is cut short, which the next check
    // shows by comparing the label's width with the width the text needs.
    EXPECT_EQ(shown->text(), surnames);
    EXPECT_LT(shown->width(), shown->fontMetrics().horizontalAdvance(surnames));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("Paciente6"))->toolTip().isEmpty()) << "a name that fits has none";
}

// A search, and the search cleared, show the list from its first rows, wherever the patient
// chosen before stood.
TEST_F(PatientPageTest, AListFilledAnewShowsItsFirstRows)
{
    // Every third patient is a Núñez, 600 / 3 = 200 of them, which gives the search below a known
    // number of hits.
    execute(QStringLiteral("WITH RECURSIVE counted(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counted WHERE n < 600) "
                           "INSERT INTO paciente (paciente_ID, paciente_apellidos, creacion) "
                           "SELECT n, CASE WHEN n % 3 = 0 THEN 'Núñez ' || n ELSE 'Apellido ' || n END, "
                           "'2025-01-01 10:00:00' FROM counted"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->rowCount() == 600; }));
    auto* view = list()->findChild<QTableView*>();
    chooseRow(590);
    ASSERT_EQ(list()->selectedRow(), 590);
    // Row 590 has to be scrolled to, so the first visible row is far down; otherwise the later
    // checks for row 0 would pass without any scrolling back.
    ASSERT_GT(view->rowAt(0), 500);

    // The search ignores accents and capitals: "nunez" finds "Núñez".
    search(PatientListStatements::Apellidos, QStringLiteral("nunez"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->rowCount() == 200; }));
    EXPECT_EQ(view->rowAt(0), 0) << "the search's first rows";

    // An empty text for this criterion lists everyone again.
    search(PatientListStatements::Apellidos, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->rowCount() == 600; }));
    EXPECT_EQ(view->rowAt(0), 0) << "everyone's first rows";
}
