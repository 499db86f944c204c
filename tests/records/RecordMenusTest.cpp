/*
 * Presses the menu titles of a patient's custom record and checks which answer blocks appear,
 * where they sit and which rows the database holds afterwards. Fields are rows of menu_valores and
 * a patient's answers are rows of expediente, so a test usually sets up fields first, then opens
 * the record and presses a menu to have its blocks built. Variables::menu_contenedor carries the
 * last menu from one opened record to the next, which is why the order of presses and openings
 * matters here.
 */
#include "RecordsTest.h"

#include "app/Variables.h"
#include "records/AnswerBlock.h"
#include "records/AttachedFilesBlock.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Gives one rectangle per block in list order, with a null rectangle for a hidden block, so that
// position and visibility compare in one step. isVisibleTo asks whether the block would show if
// its parent did, so the result does not depend on the window being on screen.
QList<QRect> places(const QList<AnswerBlock*>& blocks)
{
    QList<QRect> rects;
    for (const AnswerBlock* block : blocks)
        rects << (block->isVisibleTo(block->parentWidget()) ? block->geometry() : QRect());
    return rects;
}

} // namespace

TEST_F(RecordsTest, TheBarShowsTheTitlesAndTheMenuLastShownComesBackForTheNextPatient)
{
    execute(QStringLiteral("UPDATE menu_valores SET nombre = 'Antecedentes' WHERE categoria = 'menu_expdiente' "
                           "AND nombre = 'Menu 1'"));
    openRecord();
    EXPECT_EQ(container().menuTitle(1), QStringLiteral("Antecedentes"));
    EXPECT_EQ(container().menuTitle(2), QStringLiteral("Menu 2"));
    EXPECT_EQ(container().menuTitle(5), QStringLiteral("Signos Vitales | Lab"));
    EXPECT_EQ(container().menuTitle(6), QStringLiteral("DX | Tratamiento"));
    EXPECT_EQ(container().height(), 598);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("CheckBoxImpresion")));

    pressMenu(6);
    EXPECT_EQ(Variables::menu_contenedor, QStringLiteral("6"));
    EXPECT_EQ(container().findChild<QLabel*>(QStringLiteral("Canvas1"))->x(), 1031);
    // No menu is pressed for patient 8: the "6" left in menu_contenedor alone must make opening
    // the record build menu 6 and create that patient's four answers.
    openRecord(QStringLiteral("8"));
    ASSERT_EQ(container().blocks(6).size(), 4);
    EXPECT_EQ(answerCount(QStringLiteral("menu_06"), QStringLiteral("8")), 4);
}

// The titles' own face may be missing: whatever face stands in, every title shows whole.
TEST_F(RecordsTest, EveryMenuTitleFitsItsPlace)
{
    // A name too long for the usual size forces the title to shrink; the others keep their short
    // names.
    execute(QStringLiteral("UPDATE menu_valores SET nombre = 'Antecedentes heredofamiliares' "
                           "WHERE categoria = 'menu_expdiente' AND nombre = 'Menu 2'"));
    openRecord();
    for (int menu = 1; menu <= ContainerDatos::MenuCount; ++menu) {
        SCOPED_TRACE(menu);
        auto* title = container().findChild<QLabel*>(QStringLiteral("LabelMenu%1").arg(menu));
        ASSERT_TRUE(title);
        // Measured with the font the label really uses. The lower bound of 8 pixels keeps a title
        // from passing by shrinking to nothing.
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
            << title->text().toStdString();
        EXPECT_GE(title->font().pixelSize(), 8);
    }
    EXPECT_EQ(container().findChild<QLabel*>(QStringLiteral("LabelMenu1"))->font().pixelSize(), 18)
        << "a title that fits keeps its size";
}

TEST_F(RecordsTest, AnswersAreCreatedOncePerPatientAndFieldAndNeverWithoutAPatient)
{
    // The patient id is static state, so it is cleared explicitly. Without it a press must leave
    // expediente empty and build no blocks, though the attached files block still exists.
    Variables::mCurrentPacienteID.clear();
    pressMenu(5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS value FROM expediente")), QStringLiteral("0"));
    EXPECT_TRUE(container().blocks(5).isEmpty());
    EXPECT_TRUE(container().attachedFiles());

    openRecord();
    pressMenu(5);
    pressMenu(5);
    // Menu 5 has been pressed twice; this makes opening the record show it once more. The count
    // must stay at 14, where a row inserted per showing would give 42.
    Variables::menu_contenedor = QStringLiteral("5");
    openRecord();
    EXPECT_EQ(answerCount(QStringLiteral("menu_05")), 14);
    EXPECT_EQ(container().blocks(5).size(), 14);
    // A freshly created answer has no values and no change time, which tells it apart from one the
    // user has edited.
    EXPECT_EQ(answer(QStringLiteral("FC")), (QStringList{"NULL", "NULL", "NULL", "NULL"}));
}

TEST_F(RecordsTest, SwitchingMenusWritesNothing)
{
    const QString text = addField(QStringLiteral("menu_02"), QStringLiteral("Alergias"), QStringLiteral("2"), QStringLiteral("1"));
    addField(QStringLiteral("menu_01"), QStringLiteral("Cefalea"));
    openRecord();
    // The old date is a marker: a write that stamps the row replaces it, and the count below finds
    // it. Rows created by showing a menu have a NULL date and are left out of that count.
    execute(QStringLiteral("UPDATE expediente SET valor1 = 'Cefalea', valor2 = 'nota', actualizado = '2020-01-01 00:00:00'"));
    execute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID, categoria, valor1, valor2, actualizado) "
                           "VALUES (7, ?, 'menu_02', 'Alergias', 'polen', '2020-01-01 00:00:00')"),
            {text});
    // Menus 2 and 1 are each shown, left and shown again, so both filling a block and leaving it
    // are covered.
    for (int menu : {1, 2, 5, 6, 2, 1})
        pressMenu(menu);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS value FROM expediente WHERE actualizado IS NOT NULL "
                                    "AND actualizado <> '2020-01-01 00:00:00'")),
              QStringLiteral("0"));
    EXPECT_EQ(answer(QStringLiteral("Cefalea"))[1], QStringLiteral("nota"));
}

TEST_F(RecordsTest, MenuOnePlacesTickBlocksInFourColumnsNewestFirst)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
        addField(QStringLiteral("menu_01"), QLatin1String(name));
    openRecord();
    const QList<AnswerBlock*>& blocks = container().blocks(1);
    ASSERT_EQ(blocks.size(), 5);
    EXPECT_EQ(blocks.first()->nombre(), QStringLiteral("E"));
    // Columns step 300 pixels from x 35. The fifth block, A, wraps to x 35 and y 40 + 65 = 105.
    EXPECT_EQ(places(blocks), (QList<QRect>{{35, 40, 300, 65}, {335, 40, 300, 65}, {635, 40, 300, 65},
                                            {935, 40, 300, 65}, {35, 105, 300, 65}}));
}

TEST_F(RecordsTest, MenusTwoToFourPlaceWideBlocksFirstThenNarrowOnesThreeToARow)
{
    struct Case {
        const char* title;
        QList<std::pair<QString, QString>> fields; // size, type
        QList<QRect> expected;
    };
    // Wide blocks take a 1200 pixel row, narrow ones step 400 pixels, and rows step 75. In the
    // second case the wide field is created second yet gets y 40, pushing both narrow ones to y
    // 115. In the third the field created last is the one with a usable size, so it comes first
    // and three null rectangles follow.
    const QList<Case> cases = {
        {"four narrow",
         {{"1", "1"}, {"1", "1"}, {"1", "1"}, {"1", "1"}},
         {{35, 40, 400, 75}, {435, 40, 400, 75}, {835, 40, 400, 75}, {35, 115, 400, 75}}},
        {"narrow created before wide",
         {{"1", "2"}, {"2", "1"}, {"1", "4"}},
         {{35, 40, 1200, 75}, {35, 115, 400, 75}, {435, 115, 400, 75}}},
        {"no size, NULL, abc and 9 stay unseen after the sized ones",
         {{"", "1"}, {"abc", "2"}, {"9", "9"}, {"1", "abc"}},
         {{35, 40, 400, 75}, {}, {}, {}}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.title);
        // Both tables are emptied so that neither fields nor answers of the previous case count in
        // this one.
        execute(QStringLiteral("DELETE FROM menu_valores WHERE categoria = 'menu_03'"));
        execute(QStringLiteral("DELETE FROM expediente"));
        int n = 0;
        // An empty size is passed on as a null string, which addField stores as NULL.
        for (const auto& [size, type] : item.fields)
            addField(QStringLiteral("menu_03"), QStringLiteral("F%1").arg(n++), size.isEmpty() ? QString() : size, type);
        openRecord();
        pressMenu(3);
        EXPECT_EQ(places(container().blocks(3)), item.expected);
    }
}

TEST_F(RecordsTest, TwentyTwoNarrowFieldsFillSevenRowsAndTheLastRunsOnPastTheEdge)
{
    for (int n = 0; n < 22; ++n)
        addField(QStringLiteral("menu_02"), QStringLiteral("N%1").arg(n), QStringLiteral("1"), QStringLiteral("1"));
    openRecord();
    pressMenu(2);
    const QList<QRect> rects = places(container().blocks(2));
    ASSERT_EQ(rects.size(), 22);
    // Index 20 is the third block of row seven: x 35 + 2 * 400 = 835 and y 40 + 6 * 75 = 490.
    // Index 21 stays on that row one step further, at x 1235, instead of opening an eighth.
    EXPECT_EQ(rects[20].topLeft(), QPoint(835, 490));
    EXPECT_EQ(rects[21].topLeft(), QPoint(1235, 490));
}

TEST_F(RecordsTest, MenuFiveAndSixUseFixedPlacesByPosition)
{
    openRecord();
    pressMenu(5);
    QList<QRect> expected;
    // The first eleven blocks form one column, from y 40 to y 40 + 45 * 10 = 490; the three after
    // it have places of their own.
    for (int k = 0; k < 11; ++k)
        expected << QRect(30, 40 + 45 * k, 100, 45);
    expected << QRect(140, 40, 1300, 100) << QRect(140, 140, 400, 300) << QRect(140, 335, 400, 300);
    EXPECT_EQ(places(container().blocks(5)), expected);
    EXPECT_EQ(container().attachedFiles()->geometry(), QRect(550, 130, 690, 406));
    // Blocks 12 and 13 have the same size but differ in this control: it shows in the first and
    // stays hidden in the second.
    EXPECT_TRUE(container().blocks(5)[12]->findChild<QWidget*>(QStringLiteral("PopupMenu1"))->isVisibleTo(container().blocks(5)[12]));
    EXPECT_FALSE(container().blocks(5)[13]->findChild<QWidget*>(QStringLiteral("PopupMenu1"))->isVisibleTo(container().blocks(5)[13]));

    // Without "Plan" the diagnosis moves up and the treatment takes the diagnosis list.
    execute(QStringLiteral("DELETE FROM menu_valores WHERE nombre = 'Plan'"));
    // The record is not reopened, so the press itself must read the fields again. Places belong to
    // positions, not names: index 1 gets y 40 + 277 = 317 whichever field lands there.
    pressMenu(6);
    const QList<AnswerBlock*>& blocks = container().blocks(6);
    EXPECT_EQ(places(blocks), (QList<QRect>{{30, 40, 550, 277}, {30, 317, 550, 277}, {600, 40, 350, 570}}));
    EXPECT_EQ(blocks[1]->nombre(), QString::fromUtf8("Diagnóstico"));
    EXPECT_EQ(blocks[2]->findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"))->geometry(), QRect(0, 50, 300, 502));
}

TEST_F(RecordsTest, OnlyTheFirstFourteenAndFourFieldsGetBlocks)
{
    addField(QStringLiteral("menu_05"), QStringLiteral("Extra"));
    addField(QStringLiteral("menu_06"), QStringLiteral("Extra 6"));
    openRecord();
    pressMenu(5);
    EXPECT_EQ(container().blocks(5).size(), 14);
    pressMenu(6);
    EXPECT_EQ(container().blocks(6).size(), 4);
    // The limit applies to blocks, not to answers: the fifth field of menu 6 still gets its row.
    EXPECT_EQ(answerCount(QStringLiteral("menu_06")), 5);
}

TEST_F(RecordsTest, AFailingMenuQueryReportsTheDatabaseError)
{
    openRecord();
    // Renaming the table makes the menu's query fail while the window is already open.
    execute(QStringLiteral("ALTER TABLE expediente RENAME TO expediente_old"));
    pressMenu(6);
    ASSERT_FALSE(scriptedDialogs().messages().isEmpty());
    EXPECT_TRUE(scriptedDialogs().messages().last().startsWith(QStringLiteral("DB Error: ")));
    // The menu counts as chosen even though its query failed, and it is left without blocks.
    EXPECT_EQ(Variables::menu_contenedor, QStringLiteral("6"));
    EXPECT_TRUE(container().blocks(6).isEmpty());
    // The table gets its name back before TearDown runs.
    execute(QStringLiteral("ALTER TABLE expediente_old RENAME TO expediente"));
}
