/*
 * Works the account page inside the signed-in panel: choosing a physician profile, editing its
 * details, setting its specialty and opening the windows reached from it. The profile in use is
 * shared through Variables::MedicoID and its specialty through app().Especialidad, so choosing a
 * profile changes both as well as the fields shown. Tests compare the widgets, those shared values
 * and the medico row, which they read through a separate reader. Failed writes are provoked with a
 * trigger on medico and must show up as a dialog.
 */
#include "SecondaryWindows.h"
#include "SignedInTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "settings/CuentaPage.h"
#include "settings/CustomRecordLinks.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

namespace {

// Paired by position with DetailColumns and with the texts typed in the saving test, so the three
// lists must keep the same order. Field and column names differ: medico_cedulas is stored in
// med_cedula.
const char* const DetailFields[] = {"medico_nombre", "medico_cedulas", "medico_especialidad", "medico_certificado",
    "medico_universidad", "medico_movil"};
const char* const DetailColumns[]
    = {"med_nombre", "med_cedula", "med_especialidad", "med_certificado", "med_universidad", "med_movil"};

} // namespace

class CuentaPageTest : public SignedInTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns only from that function, so it is asked for
        // before the panel is used.
        SignedInTest::SetUp();
        if (HasFatalFailure())
            return;
        // Adds two profiles of user 9 next to the signed-in one: the first with specialty code 5,
        // the second with no code and no licence number, to cover NULL.
        execute(
            QStringLiteral("INSERT INTO medico (med_id, med_usuario, med_nombre, med_cedula, med_especialidad_sistema) "
                           "VALUES (5, 9, 'Dra. Ruiz', '445566', '5'), (6, 9, 'Dr. Sin código', NULL, NULL)"));
        // The rows were added after the panel came up, so the chooser has to read its list again
        // before the page is shown.
        panel().cuenta().PopupMenuMedico_Open();
        panel().toolbar()->findChild<QAction*>(QStringLiteral("Cuenta"))->trigger();
    }

    QString field(const char* name) { return find<QLineEdit>(QLatin1String(name))->text(); }

    void choose(const QString& name)
    {
        auto* chooser = find<QComboBox>(QStringLiteral("PopupMenuMedico"));
        const int row = chooser->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        chooser->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, so the user's choice is completed by hand.
        emit chooser->activated(row);
    }

    // Segments count from 0 and stored codes from 1: code 4 is segment 3. No selection is -1.
    int selectedSpecialty()
    {
        return find<SegmentedControl>(QStringLiteral("SegmentedControlEspecialidad"))->selectedIndex();
    }
};

TEST_F(CuentaPageTest, OpensOnTheSignedInProfile)
{
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Cuenta);
    EXPECT_EQ(field("medico_nombre"), QStringLiteral("Dr"));
    EXPECT_EQ(field("medico_cedulas"), QString());
    EXPECT_EQ(field("med_usuario"), QStringLiteral("2"));
    // The owner's user id is held in a field the user never sees.
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("med_usuario"))->isVisible());
    EXPECT_EQ(selectedSpecialty(), 3); // "Médico General"
    auto* chooser = find<QComboBox>(QStringLiteral("PopupMenuMedico"));
    // The signed-in profile and the two added in SetUp.
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Dr"));
}

TEST_F(CuentaPageTest, ChoosingAProfileShowsItAndMakesItsSpecialtyTheOneInUse)
{
    QSignalSpy names(&panel().cuenta(), &CuentaPage::physicianNameChanged);
    choose(QStringLiteral("Dra. Ruiz"));
    EXPECT_EQ(Variables::MedicoID, QStringLiteral("5"));
    EXPECT_EQ(field("medico_cedulas"), QStringLiteral("445566"));
    EXPECT_EQ(field("med_usuario"), QStringLiteral("9"));
    EXPECT_EQ(app().Especialidad, 5);
    EXPECT_EQ(selectedSpecialty(), 4); // "Psicología", and only it
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first().first().toString(), QStringLiteral("Dra. Ruiz"));

    // A NULL specialty becomes code 0, which selects no segment, so the previous profile's choice
    // does not linger.
    choose(QStringLiteral("Dr. Sin código"));
    EXPECT_EQ(app().Especialidad, 0);
    EXPECT_EQ(selectedSpecialty(), -1);
    EXPECT_EQ(Variables::Usuario, QStringLiteral("Dr")); // still the signed-in user's name
}

TEST_F(CuentaPageTest, SavingStoresTheDetailsAsTypedAndListsTheNewName)
{
    // One text for each entry of DetailFields; the empty second one shows how each way of saving
    // treats a blank detail.
    const QStringList typed{"Dra. Elena Gómez", "", "Ginecología", "CMGO", "UNAM", "55 1234"};
    for (int i = 0; i < typed.size(); ++i)
        find<QLineEdit>(QLatin1String(DetailFields[i]))->setText(typed[i]);
    // Leaving the page stores what changed; the save icon then stores every detail as typed.
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Cuenta"))->trigger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT med_nombre AS value FROM medico WHERE med_id = 1")),
        QStringLiteral("Dra. Elena Gómez"));
    // quote() tells NULL from an empty text. The licence number was NULL and stayed blank, so
    // leaving the page does not count it as changed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(med_cedula) AS value FROM medico WHERE med_id = 1")),
        QStringLiteral("NULL"));
    EXPECT_EQ(panel().cuenta().shownPhysician().nombre, QStringLiteral("Dra. Elena Gómez"));

    // Created after the page was left, so it counts only the signal of the save icon.
    QSignalSpy names(&panel().cuenta(), &CuentaPage::physicianNameChanged);
    // The icons act on the press itself, so no release is sent.
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas109")), Qt::LeftButton);

    std::optional<RecordSet> row = reader().BuscarMedico(QStringLiteral("1"));
    ASSERT_TRUE(row && !row->AfterLastRow());
    for (int i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(row->Text(QLatin1String(DetailColumns[i])), typed[i]) << DetailColumns[i];
        // Unlike leaving the page, the icon writes all six details, and the NULL licence number
        // becomes an empty text.
        EXPECT_FALSE(row->IsNull(QLatin1String(DetailColumns[i]))) << DetailColumns[i];
    }
    // Specialty and owner are not among the details and must come through the save unchanged.
    EXPECT_EQ(row->Text(QStringLiteral("med_especialidad_sistema")), QStringLiteral("4"));
    EXPECT_EQ(row->Text(QStringLiteral("med_usuario")), QStringLiteral("2"));
    EXPECT_GE(find<QComboBox>(QStringLiteral("PopupMenuMedico"))->findText(QStringLiteral("Dra. Elena Gómez")), 0);
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first().first().toString(), QStringLiteral("Dra. Elena Gómez"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(CuentaPageTest, SavingRefusesWithoutAProfileAndReportsAFailedWrite)
{
    // An empty id stands for no profile in use; the save has to stop with a message before it
    // writes.
    Variables::MedicoID.clear();
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas109")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Selecciona un médico")});

    // Puts the signed-in profile back, so that the next save gets as far as the update and fails
    // there.
    Variables::MedicoID = QStringLiteral("1");
    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON medico BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    find<QLineEdit>(QStringLiteral("medico_nombre"))->setText(QStringLiteral("Dra. Elena"));
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas109")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error: read only"));
    EXPECT_EQ(field("medico_nombre"), QStringLiteral("Dra. Elena")); // the typed name is not lost
}

TEST_F(CuentaPageTest, ChoosingASpecialtyStoresItInTheProfileInUse)
{
    choose(QStringLiteral("Dra. Ruiz"));
    auto* selector = find<SegmentedControl>(QStringLiteral("SegmentedControlEspecialidad"));
    // Segment 1 stands for code 2. It must land in row 5, the profile chosen above, while row 1
    // keeps its 4.
    QTest::mouseClick(selector->segment(1), Qt::LeftButton); // "Oftalmología"
    EXPECT_EQ(app().Especialidad, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT med_especialidad_sistema AS value FROM medico WHERE med_id = 5")),
        QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT med_especialidad_sistema AS value FROM medico WHERE med_id = 1")),
        QStringLiteral("4"));

    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON medico BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    // The click asks for code 1, but the update is aborted, so both the code in use and the
    // selected segment must go back to the stored choice, 2 and segment 1.
    QTest::mouseClick(selector->segment(0), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: read only")});
    EXPECT_EQ(app().Especialidad, 2);
    EXPECT_EQ(selector->selectedIndex(), 1);
}

TEST_F(CuentaPageTest, ReturnIconLeadsBackToThePatientPage)
{
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas15")), Qt::LeftButton);
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Pacientes);
}

TEST_F(CuentaPageTest, CustomRecordLinksNameTheMenuTheyOpen)
{
    CustomRecordLinks& links = panel().cuenta().customRecordLinks();
    EXPECT_TRUE(links.isEnabled());
    QSignalSpy valueLists(&links, &CustomRecordLinks::valueListEditorRequested);
    QSignalSpy recordFields(&links, &CustomRecordLinks::recordFieldEditorRequested);

    // This link hands over its menu through the shared variable categoria_parametros, while the
    // next one passes it as the signal's argument and leaves the variable alone. That is why
    // menu_02 is checked again after the second press.
    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasReferencia4")), Qt::LeftButton);
    EXPECT_EQ(Variables::categoria_parametros, QStringLiteral("menu_02"));
    EXPECT_EQ(recordFields.size(), 1);

    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasReferencia2")), Qt::LeftButton);
    ASSERT_EQ(valueLists.size(), 1);
    EXPECT_EQ(valueLists.first().first().toString(), QStringLiteral("menu_expdiente"));
    EXPECT_EQ(Variables::categoria_parametros, QStringLiteral("menu_02"));
    // Closes any secondary window the links opened, so that none outlives the test.
    SecondaryWindows::closeAll();
}

TEST_F(CuentaPageTest, APhysicianCreatedWithNuevoUsuarioIsListedAtOnceInAWindowOverThePage)
{
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("PushButton17")), Qt::LeftButton);
    auto* window = panel().findChild<QWidget*>(QStringLiteral("NuevoUsuario"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    // Over the main window; the test screen is narrower than the main window, so only the height
    // is centred exactly.
    EXPECT_TRUE(panel().frameGeometry().contains(window->frameGeometry()));
    // Allows two pixels for the rounding of the centre.
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - panel().frameGeometry().center().y()), 2);

    // Looks inside the new window only, so a field of the same name elsewhere in the panel is not
    // filled by mistake.
    const auto type = [window](const char* name, const QString& text) {
        window->findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    };
    type("nu_usuario", QStringLiteral("lopez"));
    type("nu_password", QStringLiteral("s3creta"));
    type("nu_confirmar", QStringLiteral("s3creta"));
    type("nu_nombre", QStringLiteral("Dra. López"));
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("nu_crear")), Qt::LeftButton);

    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Usuario creado.")});
    // The test does not open the chooser again, so the new name can only be there because the page
    // refreshed its list when the user was created.
    auto* chooser = find<QComboBox>(QStringLiteral("PopupMenuMedico"));
    EXPECT_GE(chooser->findText(QStringLiteral("Dra. López")), 0);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Dr")) << "the profile in use stays chosen";
}
