/*
 * Drives the main window through its toolbar, menu, links and patient list, and checks the page,
 * labels and pictures that result. All tests but one use the window the fixture supplies; the
 * sign-in test builds its own. The current patient and the signed-in user live in the static
 * Variables, so some tests set or read these beside the widgets. Actions and presses are expected
 * to take effect before the call returns, so results are checked straight after them.
 */
#include "SignedInTest.h"

#include "app/App.h"
#include "app/Login.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "mainwindow/WindowPage.h"
#include "widgets/RecordList.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

class PanelTest : public SignedInTest {};

TEST_F(PanelTest, OpensOnThePatientPageWithTheProfilesSettings)
{
    EXPECT_EQ(panel().PagePanelInicio()->count(), PageIndex::Count);
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Pacientes);
    EXPECT_EQ(app().Especialidad, 4);
    EXPECT_EQ(app().ImpresionReceta_nombre, QStringLiteral("REC0012"));
    EXPECT_EQ(app().Tipo_impresion, 0);

    struct Case {
        int page;
        QString title;
    };
    const Case titles[] = {
        {PageIndex::Pacientes, "Pacientes"},   {PageIndex::HistoriaClinica, "Historia Clínica"},
        {PageIndex::Notas, "Notas Evolución"}, {PageIndex::Odontograma, "Odontograma"},
        {PageIndex::NotasMedicas, "Notas medicas"},
    };
    for (const Case& c : titles) {
        // Several pages have a label named "Titulo", so the search starts at the page's own widget
        // and not at the window.
        auto* title = panel().PagePanelInicio()->widget(c.page)->findChild<QLabel*>(QStringLiteral("Titulo"));
        ASSERT_TRUE(title) << c.page;
        EXPECT_EQ(title->text(), c.title);
    }
}

// The window's gate asks the page shown to store through one page interface, which every page of
// the page container answers, pages without controls of their own included.
TEST_F(PanelTest, EveryPageAnswersTheStoreOfWhatItShows)
{
    QStackedWidget* pages = panel().PagePanelInicio();
    for (int index = 0; index < pages->count(); ++index) {
        auto* page = qobject_cast<WindowPage*>(pages->widget(index));
        ASSERT_TRUE(page) << pages->widget(index)->objectName().toStdString();
        // Only pages without a line edit are asked to store here; with nothing typed, storeShown()
        // must report success. For the others the test checks just the interface.
        if (page->findChildren<QLineEdit*>().isEmpty()) {
            EXPECT_TRUE(page->storeShown()) << page->objectName().toStdString();
        }
    }
}

TEST_F(PanelTest, ToolbarItemsWaitForTheirFeatures)
{
    QToolBar* toolbar = panel().toolbar();
    struct Case {
        QString item;
        QString caption;
        bool enabled;
    };
    // Object names and captions differ, as with "Galeria" and "Galería" or "ImpConfig" and
    // "Impresión", so an action is found by the first and compared with the second.
    const Case cases[] = {
        {"Pacientes", "Pacientes", true}, {"Centro", "Centro", true},     {"Cuenta", "Cuenta", true},
        {"Documentos", "Documentos", true}, {"Galeria", "Galería", true}, {"ImpConfig", "Impresión", true},
        {"Ayuda", "Ayuda", false}, // no help address configured
    };
    for (const Case& c : cases) {
        auto* action = toolbar->findChild<QAction*>(c.item);
        ASSERT_TRUE(action) << c.item.toStdString();
        EXPECT_EQ(action->text(), c.caption);
        EXPECT_EQ(action->toolTip(), c.caption);
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.item.toStdString();
    }
}

TEST_F(PanelTest, PatientsItemShowsThePatientPageWithoutACurrentPatient)
{
    // No patient 3 is inserted: the current patient and the enabled links are set by hand, so that
    // the toolbar item has something to clear.
    Variables::mCurrentPacienteID = QStringLiteral("3");
    panel().subNavigation().setPatientLabelsEnabled(true);
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Notas);

    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();

    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Pacientes);
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    for (const char* name : {"MenuHC", "MenuNE", "MenuRecetas", "MenuIMG"}) {
        NavigationLabel* label = find<NavigationLabel>(QLatin1String(name));
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->isEnabled()) << name;
        // The grey comes from the label's style sheet, apart from its enabled state, so a change
        // to one could leave the other behind.
        EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#C2C2C2"))) << name;
    }
}

TEST_F(PanelTest, LabelsLeadBetweenThePatientsPages)
{
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (1, 'Robles', 'Elena', '2026-01-01 10:00:00')"));
    // The INSERT goes straight to the database, so the patient page is entered again before its
    // list is expected to hold the row.
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
    auto* list = find<RecordList>(QStringLiteral("ListboxPacientes"));
    ASSERT_TRUE(list && list->rowCount() == 1);
    list->selectRow(0);
    ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
    // The label names follow no common numbering (PacienteFolio5 goes with Paciente7 and
    // Paciente8), hence the explicit triples. They are read while the patient page is still
    // showing, so choosing the row must fill them all, before any other page is opened.
    for (const auto& [folio, surnames, givenNames] : {std::tuple{"PacienteFolio", "Paciente3", "Paciente4"},
                                                       std::tuple{"PacienteFolio2", "Paciente5", "Paciente6"},
                                                       std::tuple{"PacienteFolio5", "Paciente7", "Paciente8"},
                                                       std::tuple{"PacienteFolio6", "Paciente9", "Paciente10"}}) {
        EXPECT_EQ(find<QLabel>(QLatin1String(folio))->text(), QStringLiteral("Folio: 1")) << folio;
        EXPECT_EQ(find<QLabel>(QLatin1String(surnames))->text(), QStringLiteral("Robles")) << surnames;
        EXPECT_EQ(find<QLabel>(QLatin1String(givenNames))->text(), QStringLiteral("Elena")) << givenNames;
    }

    // The links act on the press itself; no release is sent. Each step presses a differently
    // numbered link, as the pages have their own sets.
    QTest::mousePress(find<NavigationLabel>(QStringLiteral("MenuNE")), Qt::LeftButton);
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Notas);
    QTest::mousePress(find<NavigationLabel>(QStringLiteral("MenuIMG3")), Qt::LeftButton);
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Imagenes);
    QTest::mousePress(find<NavigationLabel>(QStringLiteral("MenuPacientes5")), Qt::LeftButton);
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Pacientes);
    EXPECT_EQ(list->selectedRow(), 0) << "the patient chosen before is chosen again";
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PanelTest, EmptyPracticePictureLetsClicksThrough)
{
    EmptyStateOverlay& overlay = panel().Canvas20();
    EXPECT_EQ(overlay.objectName(), QStringLiteral("Canvas20"));
    EXPECT_TRUE(overlay.isVisible()) << "a practice without patients shows its picture";
    // Equal cache keys mean that both share the same image data, which spares a comparison of
    // pixels.
    EXPECT_EQ(overlay.backdrop().cacheKey(), Pictures::existe_pacientes().cacheKey());
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 1298, 706));

    // The page's own controls under the picture still take the pointer.
    auto* menu = find<QWidget>(QStringLiteral("PictureButton1"));
    ASSERT_TRUE(menu);
    // childAt() takes the window's coordinates, hence mapTo(). It passes over widgets that are
    // transparent to the mouse, so the overlay must not be what it finds at the button's centre,
    // although it is visible there.
    const QPoint centre = menu->mapTo(&panel(), menu->rect().center());
    EXPECT_NE(panel().childAt(centre), &overlay);
}

TEST_F(PanelTest, AboutPanelTellsTheVersion)
{
    panel().menuBar()->findChild<QAction*>(QStringLiteral("AcercaDe"))->trigger();
    AboutPanel* about = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Top-level widgets include hidden ones, so only a visible panel counts as the one the
        // menu opened.
        if (auto* candidate = qobject_cast<AboutPanel*>(window); candidate && candidate->isVisible())
            about = candidate;
    }
    ASSERT_TRUE(about);
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Nombre"))->text(), QStringLiteral("Sanvora Solstra"));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Version"))->text(), QStringLiteral("Versión 3.8.0 (371)"));
    about->close();
}

TEST_F(PanelTest, ClosingTheWindowClosesTheDatabase)
{
    ASSERT_TRUE(database().IsOpen());
    // close() delivers its event directly, so the database must already be closed when it returns.
    panel().close();
    EXPECT_FALSE(database().IsOpen());
}

// Built on DatabaseTest because the test creates the sign-in window and the main window itself.
TEST_F(DatabaseTest, SigningInOpensTheMainWindowAndClosesTheSignInWindow)
{
    QPointer<Panel> opened;
    // The callback captures both pointers by reference. It runs only at the click below, when
    // `login` has long been assigned.
    QPointer<Login> login = new Login(database(), [&](const SignedInUser&) {
        opened = new Panel;
        opened->show();
        login->close();
    });
    // With this attribute close() only schedules the deletion, so the sign-in window outlives the
    // callback that closes it from within its own click.
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    login->findChild<QLineEdit*>(QStringLiteral("usuario"))->setText(QStringLiteral("admin"));
    login->findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("admin"));
    login->findChild<QPushButton*>(QStringLiteral("iniciar"))->click();

    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->PagePanelInicio()->currentIndex(), PageIndex::Pacientes);
    EXPECT_EQ(Variables::MedicoID, QStringLiteral("1"));
    // No event loop runs here, so the scheduled deletion is carried out by hand; the QPointer then
    // turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(login.isNull());
    // The window has no parent, so the test must delete it.
    delete opened.data();
}

TEST_F(PanelTest, EmptyPracticePictureShowsOnlyOverThePatientPage)
{
    EmptyStateOverlay& overlay = panel().Canvas20();
    // The picture has to be up first, or finding it hidden on the account page would prove
    // nothing.
    ASSERT_TRUE(overlay.isVisible());
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Cuenta"))->trigger();
    EXPECT_FALSE(overlay.isVisible()) << "the account page's controls stay in sight";
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
    EXPECT_TRUE(overlay.isVisible());
}

TEST_F(PanelTest, SavingTheProfileRenamesThePhysicianForThePrintouts)
{
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Cuenta"))->trigger();
    auto* name = find<QLineEdit>(QStringLiteral("medico_nombre"));
    ASSERT_TRUE(name);
    name->setText(QStringLiteral("Dra. Ana Robles"));
    // The press on this control saves the profile. The label must then show the new name without
    // another sign-in, while Variables::Usuario keeps its value.
    QTest::mousePress(find<QWidget>(QStringLiteral("Canvas109")), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelUsuario"))->text(), QStringLiteral("Dra. Ana Robles"));
    EXPECT_EQ(Variables::Usuario, QStringLiteral("Dr")) << "the signed-in user's name stays";
}
