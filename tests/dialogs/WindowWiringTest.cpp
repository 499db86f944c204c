/*
 * Checks that the controls of the signed-in window open the right secondary windows: the
 * value-list editor, the field editor, a help page and the notes overview. The tests find the real
 * widgets by object name, operate them, then ask SecondaryWindows what is open and read its
 * contents.
 */
#include "SecondaryWindows.h"
#include "SignedInTest.h"

#include "app/Variables.h"
#include "patients/PacientesPage.h"
#include "widgets/IconButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

class WindowWiringTest : public SignedInTest {
protected:
    void TearDown() override
    {
        // The secondary windows are closed before the base class takes down what the test ran on.
        SecondaryWindows::closeAll();
        SignedInTest::TearDown();
    }
};

TEST_F(WindowWiringTest, ValueListButtonsOpenTheEditorOnTheirCategory)
{
    const struct {
        const char* button;
        const char* category;
    } buttons[] = {
        {"CanvasNEDX1", "dx"},
        {"CanvasReferencia1", "ahf"},
        {"CanvasReferencia", "referencia"},
        {"CanvasReferencia2", "menu_expdiente"},
    };
    // Nothing is closed between rounds, so the reported category has to follow the latest press.
    for (const auto& opener : buttons) {
        auto* button = find<IconButton>(QLatin1String(opener.button));
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isEnabled()) << opener.button;
        // Only the press is sent, without a release, so the button has to act on the press itself.
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_EQ(SecondaryWindows::openValueListCategory(), QLatin1String(opener.category)) << opener.button;
    }
}

TEST_F(WindowWiringTest, BlockLinksOpenTheFieldEditorOnTheirMenu)
{
    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasReferencia7")), Qt::LeftButton);
    const QList<QWidget*> editors = SecondaryWindows::open(QStringLiteral("Parametros"));
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(Variables::categoria_parametros, QStringLiteral("menu_05"));
    // The test stores no values itself: the 14 rows are what the database already holds for this
    // menu, and a change there changes the count.
    EXPECT_EQ(editors.first()->findChild<RecordList*>(QStringLiteral("ListboxMenuValores"))->rowCount(), 14);
}

TEST_F(WindowWiringTest, PatientMenuHelpAndTheNotesOverview)
{
    auto* menuButton = find<QToolButton>(QStringLiteral("PictureButton1"));
    // The help entry is taken by position, so adding an action after it breaks this test.
    QAction* help = menuButton->menu()->actions().last();
    ASSERT_TRUE(help->isEnabled());
    help->trigger();
    EXPECT_EQ(SecondaryWindows::open(QStringLiteral("ayuda_inicio1")).size(), 1);

    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, medico) VALUES (1, 'Uno', 'Ana', ?), (2, 'Dos', 'Eva', ?)"),
            {Variables::MedicoID, Variables::MedicoID});
    // Only patient 2 gets a note, so the single row found at the end shows that the overview
    // followed the selection.
    execute(QStringLiteral("INSERT INTO ne (ne_ID, paciente_ID, ne_IDn, ne_fecha, ne_motivo) VALUES (1, 2, 1, '2024-01-01 09:00:00', 'Dolor')"));
    // The patients were stored directly in the database, so the list is filled again before its
    // rows are counted.
    panel().pacientes().MostrarTodos();
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    ASSERT_EQ(patients->rowCount(), 2);

    // Unticked: choosing a patient opens nothing.
    patients->selectRow(patients->findRowByTag(QVariant(qint64(2))) );
    EXPECT_TRUE(SecondaryWindows::open(QStringLiteral("ayuda_inicioDX")).isEmpty());

    auto* detail = find<QCheckBox>(QStringLiteral("CheckBoxNDetalle"));
    ASSERT_TRUE(detail->isEnabled());
    detail->setChecked(true);
    // Patient 2 is still selected from the unticked step, so choosing 1 first makes the return to
    // 2 a real change. It also shows that a second choice reuses the overview, as only one is open
    // afterwards.
    patients->selectRow(patients->findRowByTag(QVariant(qint64(1))));
    patients->selectRow(patients->findRowByTag(QVariant(qint64(2))));
    const QList<QWidget*> overviews = SecondaryWindows::open(QStringLiteral("ayuda_inicioDX"));
    ASSERT_EQ(overviews.size(), 1);
    auto* notes = overviews.first()->findChild<RecordList*>(QStringLiteral("ListboxNotas"));
    ASSERT_EQ(notes->rowCount(), 1);
    EXPECT_EQ(notes->cellText(0, 1), QStringLiteral("Dolor"));
}

} // namespace
