#include "NotesTest.h"
#include "SecondaryWindows.h"

#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QLabel>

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
        // A search may be read off the window's thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listedKeys() == c.keys; }));
        EXPECT_EQ(listedKeys(), c.keys) << c.answer.toStdString();
        EXPECT_EQ(list().selectedRow(), -1);
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A search stores what was typed into the note shown; one that leaves that note out of the
// list empties the page, one that lists it keeps it shown.
TEST_F(NotesLaunchersTest, ASearchThatLeavesTheShownNoteOutEmptiesThePage)
{
    const QString typed = QStringLiteral("Dolor lumbar");
    const struct {
        const char* field;
        QString answer;
        QList<qint64> keys;
        QString shownId;
    } cases[] = {
        {"TextField3", QStringLiteral("control"), {3, 1}, QStringLiteral("3")},
        {"TextField3", QStringLiteral("Cefa"), {2}, QString()},
        {"TextField4", QStringLiteral("2023"), {}, QString()},
    };
    for (const auto& c : cases) {
        const std::string name = c.answer.toStdString();
        execute(QStringLiteral("UPDATE ne SET ne_psoap = NULL"));
        openNotes(1);
        ASSERT_EQ(shown(QStringLiteral("ne_id")), QStringLiteral("3"));
        typeKeys(find<QWidget>(QStringLiteral("ne_nota_medica")), typed);
        SecondaryWindows::answerSearchIn(c.field, c.answer);
        press("Canvas79");
        EXPECT_TRUE(QTest::qWaitFor([&] { return listedKeys() == c.keys; })) << name;
        EXPECT_EQ(shown(QStringLiteral("ne_id")), c.shownId) << name;
        EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), c.shownId.isEmpty() ? QString() : typed) << name;
        EXPECT_EQ(storedNote(3).value(QStringLiteral("ne_psoap")).toString(), typed) << name;
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The dialog's date field takes a day, a month or a year; its search field takes a date as the
// list shows it too. The count line says when the search found nothing.
TEST_F(NotesLaunchersTest, SearchFindsTheNotesOfADayAMonthOrAYear)
{
    storeNote(4, 4, QStringLiteral("2024-12-31 23:59:59"));
    storeNote(5, 5, QStringLiteral("2025-01-01 00:00:00"));
    const QString noMatch = QStringLiteral("Ninguna nota coincide con la búsqueda.");
    const struct {
        const char* field;
        QString typed;
        QList<qint64> keys;
    } cases[] = {
        {"TextField4", QStringLiteral("05/03/2024"), {2, 1}},
        {"TextField4", QStringLiteral("03/2024"), {2, 1}},
        {"TextField4", QStringLiteral("3-2024"), {2, 1}},
        {"TextField4", QStringLiteral("12/2024"), {4}},
        {"TextField4", QStringLiteral("2024"), {4, 2, 1}},
        {"TextField4", QStringLiteral("2025"), {3, 5}},
        {"TextField4", QStringLiteral("31/02/2024"), {}}, // no such day
        {"TextField4", QStringLiteral("2023"), {}},
        {"TextField3", QStringLiteral("05/03/2024"), {2, 1}},
        {"TextField3", QStringLiteral("5 mar 2024"), {2, 1}}, // as the list shows it
        {"TextField3", QStringLiteral("11/2025"), {3}},
        {"TextField3", QStringLiteral("2024-03"), {2, 1}},
        {"TextField3", QStringLiteral("nada"), {}},
    };
    openNotes(1);
    for (const auto& c : cases) {
        SecondaryWindows::answerSearchIn(c.field, c.typed);
        press("Canvas79");
        // A search may be read off the window's thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listedKeys() == c.keys; }));
        EXPECT_EQ(listedKeys(), c.keys) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(find<QLabel>(QStringLiteral("TotalNotas"))->text(),
                  c.keys.isEmpty() ? noMatch : QStringLiteral("No. de Notas Evolución: %1").arg(c.keys.size()))
            << c.field << " " << c.typed.toStdString();
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // "Mostrar todos" lists every note again, counted.
    press("Canvas101");
    EXPECT_EQ(listedKeys(), (QList<qint64>{3, 5, 4, 2, 1}));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalNotas"))->text(), QStringLiteral("No. de Notas Evolución: 5"));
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
