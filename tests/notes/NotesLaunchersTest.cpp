#include "NotesTest.h"
#include "SecondaryWindows.h"

#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

// The icons of the notes page that open the search dialog, the help page, the template
// manager and the value-list editors.
class NotesLaunchersTest : public NotesTest {
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        if (HasFatalFailure())
            return;
        storeNote(1, 1, QStringLiteral("2024-03-05 09:00:00"), {{QStringLiteral("ne_motivo"), QStringLiteral("Control prenatal")}});
        storeNote(2, 2, QStringLiteral("2024-03-05 10:00:00"), {{QStringLiteral("ne_dx_dos"), QStringLiteral("Cefalea")}});
        storeNote(3, 3, QStringLiteral("2025-11-20 17:45:10"), {{QStringLiteral("ne_motivo"), QStringLiteral("control anual")}});
    }

    void TearDown() override
    {
        SecondaryWindows::closeAll();
        NotesTest::TearDown();
    }

    void press(const char* name) { QTest::mousePress(find<IconButton>(QLatin1String(name)), Qt::LeftButton); }
};

// "Buscar" lists every note while its dialog is open, then the notes the answer names; giving
// the search up keeps every note listed.
TEST_F(NotesLaunchersTest, SearchListsEveryNoteThenTheAnswer)
{
    const struct {
        QString answer;
        QList<qint64> keys;
    } cases[] = {
        {QStringLiteral("Control"), {3, 1}},
        {QStringLiteral("2024-03-05"), {2, 1}},
        {QStringLiteral("Cefa"), {2}},
        {QStringLiteral("CÉFA"), {2}},
        {QStringLiteral("nada"), {}},
        {QString(), {3, 2, 1}},
    };
    openNotes(1);
    ASSERT_TRUE(find<IconButton>(QStringLiteral("Canvas79"))->isEnabled());
    for (const auto& c : cases) {
        page().NotasLista(QString::number(PatientId), QStringLiteral("Cefa"));
        QList<qint64> whileAsking;
        SecondaryWindows::answerSearch(c.answer, [&] { whileAsking = listedKeys(); });
        press("Canvas79");
        EXPECT_EQ(whileAsking, (QList<qint64>{3, 2, 1})) << c.answer.toStdString();
        EXPECT_EQ(listedKeys(), c.keys) << c.answer.toStdString();
        EXPECT_EQ(list().selectedRow(), -1);
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(NotesLaunchersTest, LaunchersOpenTheirWindows)
{
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES (1, 'A', 'Uno', 'x'), (2, 'B', 'Dos', 'y')"));
    openNotes(1);
    press("Canvas75");
    EXPECT_EQ(SecondaryWindows::open(QStringLiteral("ayuda_inicio3")).size(), 1);

    press("CanvasImgPl2");
    press("CanvasImgPl2"); // each press a new manager
    EXPECT_EQ(SecondaryWindows::open(QStringLiteral("Plantillas")).size(), 2);
    SecondaryWindows::open(QStringLiteral("Plantillas")).first()->close();
    EXPECT_EQ(SecondaryWindows::listedTemplates(), 2);

    const struct {
        const char* button;
        const char* category;
    } valueLists[] = {{"CanvasPlanificacion1", "motivo_cita"}, {"CanvasNEDX", "dx"}};
    for (const auto& button : valueLists) {
        press(button.button);
        EXPECT_EQ(SecondaryWindows::openValueListCategory(), QLatin1String(button.category)) << button.button;
    }
}

// The template manager and the reason's list follow the note shown; the diagnoses' list does not.
TEST_F(NotesLaunchersTest, LaunchersUsableWithoutANote)
{
    execute(QStringLiteral("DELETE FROM ne"));
    openNotes(1);
    EXPECT_FALSE(find<IconButton>(QStringLiteral("CanvasImgPl2"))->isEnabled());
    EXPECT_FALSE(find<IconButton>(QStringLiteral("CanvasPlanificacion1"))->isEnabled());
    for (const char* name : {"Canvas79", "Canvas75", "CanvasNEDX"})
        EXPECT_TRUE(find<IconButton>(QLatin1String(name))->isEnabled()) << name;
}
