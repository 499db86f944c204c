/*
 * Checks that the answer blocks of a patient's record write to the database as soon as they are
 * used and show the stored answers when built again. Each test prepares fields or pick-list
 * values, opens the record, turns to a numbered menu, then presses or types inside a block and
 * reads the stored columns through answer. There is no save step, so every expectation follows
 * directly on the action that caused it. Turning to a menu builds its blocks anew, so tests look a
 * block up again after doing so.
 */
#include "RecordsTest.h"

#include "app/Variables.h"
#include "records/AnswerBlock.h"
#include "records/CategoryPickList.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The time expected in the fourth column of a stored answer; it matches only while the tests run
// with the clock fixed at this moment.
const QString SavedAt = QStringLiteral("2026-03-15 10:30:00");

} // namespace

TEST_F(RecordsTest, TickBlocksStoreTheLabelAndNoteWhileTickedAndNothingOnceUnticked)
{
    addField(QStringLiteral("menu_01"), QStringLiteral("Cefalea"));
    openRecord();
    AnswerBlock* tick = block(1, QStringLiteral("Cefalea"));
    ASSERT_TRUE(tick);
    auto* note = tick->findChild<QPlainTextEdit*>(QStringLiteral("TextField1"));
    // isVisibleTo asks whether the note would show if the block did, so the result does not depend
    // on the window or page being on screen.
    EXPECT_FALSE(note->isVisibleTo(tick));

    press(tick, QStringLiteral("CanvasCheck"));
    EXPECT_TRUE(note->isVisibleTo(tick));
    // The columns are label, note, a third value this block never sets, and the time of saving.
    // The word NULL stands for a column without a value, as distinct from the empty note.
    EXPECT_EQ(answer(QStringLiteral("Cefalea")), (QStringList{"Cefalea", "", "NULL", SavedAt}));
    typeInto(tick, QStringLiteral("TextField1"), QStringLiteral("leve"));
    EXPECT_EQ(answer(QStringLiteral("Cefalea"))[1], QStringLiteral("leve"));

    pressMenu(1);
    // The menu has rebuilt its blocks, so the earlier pointer is replaced before it is used again.
    tick = block(1, QStringLiteral("Cefalea"));
    EXPECT_TRUE(tick->findChild<QPlainTextEdit*>(QStringLiteral("TextField1"))->isVisibleTo(tick));
    EXPECT_EQ(tick->findChild<QPlainTextEdit*>(QStringLiteral("TextField1"))->toPlainText(), QStringLiteral("leve"));
    // Unticking empties the label as well as the note, so the stored note "leve" does not survive
    // it.
    press(tick, QStringLiteral("CanvasCheck1"));
    EXPECT_EQ(answer(QStringLiteral("Cefalea")).mid(0, 2), (QStringList{"", ""}));
}

TEST_F(RecordsTest, ChoiceBlocksSaveByFieldType)
{
    // The last argument is the field type and decides which block is built: 1 free text, 2 a
    // choice with an explanation, 3 a list, 4 a rating, 5 a space that stores nothing.
    addField(QStringLiteral("menu_02"), QStringLiteral("Texto"), QStringLiteral("2"), QStringLiteral("1"));
    addField(QStringLiteral("menu_02"), QStringLiteral("Fuma"), QStringLiteral("1"), QStringLiteral("2"));
    const QString listField = addField(QStringLiteral("menu_02"), QStringLiteral("Grupo"), QStringLiteral("1"), QStringLiteral("3"));
    addField(QStringLiteral("menu_02"), QStringLiteral("Trato"), QStringLiteral("1"), QStringLiteral("4"));
    addField(QStringLiteral("menu_02"), QStringLiteral("Espacio"), QStringLiteral("1"), QStringLiteral("5"));
    for (const char* name : {"A+", "O-", "A+"})
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES (?, ?)"), {listField, QLatin1String(name)});
    // This category is the list field's key with a 0 added. It must not be picked up, so the key
    // has to match whole and not as a prefix.
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES (?, 'otro')"), {listField + QStringLiteral("0")});
    openRecord();
    pressMenu(2);

    // The backslash and brackets must be stored unchanged.
    typeInto(block(2, QStringLiteral("Texto")), QStringLiteral("TextArea1"), QStringLiteral("\\FT[2]x"));
    press(block(2, QStringLiteral("Fuma")), QStringLiteral("LabelOcacional"));
    typeInto(block(2, QStringLiteral("Fuma")), QStringLiteral("TextArea1"), QStringLiteral("fiestas"));
    press(block(2, QStringLiteral("Trato")), QStringLiteral("Canvas3"));
    AnswerBlock* list = block(2, QStringLiteral("Grupo"));
    press(list, QStringLiteral("ComboBox1"));
    auto* combo = list->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // Four values were stored, but the second A+ is a duplicate and 'otro' belongs to another
    // category, which leaves A+ and O-.
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(combo->findText(QStringLiteral("O-")));

    struct Expected {
        const char* field;
        QStringList columns;
    };
    // Choices are stored as codes: the occasional answer as 3 with its explanation in the third
    // column, and the rating pressed on Canvas3 as 13. The list stores the entry's text, and the
    // space has no answer at all.
    const Expected table[] = {
        {"Texto", {"Texto", "\\FT[2]x", "NULL", SavedAt}},
        {"Fuma", {"Fuma", "3", "fiestas", SavedAt}},
        {"Grupo", {"Grupo", "O-", "NULL", SavedAt}},
        {"Trato", {"Trato", "13", "NULL", SavedAt}},
        {"Espacio", {"NULL", "NULL", "NULL", "NULL"}},
    };
    for (const Expected& row : table)
        EXPECT_EQ(answer(QLatin1String(row.field)), row.columns) << row.field;

    // "No" after "Ocacional" empties the explanation; the stored answers come back on rebuild.
    press(block(2, QStringLiteral("Fuma")), QStringLiteral("CanvasCheck1"));
    EXPECT_EQ(answer(QStringLiteral("Fuma")).mid(0, 3), (QStringList{"Fuma", "1", ""}));
    pressMenu(2);
    EXPECT_EQ(block(2, QStringLiteral("Grupo"))->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
              QStringLiteral("O-"));
    AnswerBlock* rating = block(2, QStringLiteral("Trato"));
    // The rebuilt rating shows the stored choice by swapping widgets: the highlighted one appears
    // and the plain one it replaces is hidden.
    EXPECT_TRUE(rating->findChild<QWidget*>(QStringLiteral("CanvasNaranja2"))->isVisibleTo(rating));
    EXPECT_FALSE(rating->findChild<QWidget*>(QStringLiteral("Canvas3"))->isVisibleTo(rating));
}

TEST_F(RecordsTest, AnOccasionalAnswerOpensWithItsExplanationAndKeepsItsCode)
{
    const QString field = addField(QStringLiteral("menu_04"), QStringLiteral("Alcohol"), QStringLiteral("2"), QStringLiteral("2"));
    // The answer is written straight into the table, so the block has to take its state from
    // storage and not from an earlier press.
    execute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID, categoria, valor1, valor2, valor3) "
                           "VALUES (7, ?, 'menu_04', 'Alcohol', '3', 'bodas')"),
            {field});
    openRecord();
    pressMenu(4);
    AnswerBlock* option = block(4, QStringLiteral("Alcohol"));
    auto* explanation = option->findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"));
    // The explanation must already be laid out in its opened place when the block is built, with
    // no press on the occasional choice.
    EXPECT_EQ(explanation->geometry(), QRect(0, 45, 100, 27));
    EXPECT_EQ(explanation->toPlainText(), QStringLiteral("bodas"));
    EXPECT_EQ(option->findChild<QWidget*>(QStringLiteral("CanvasCheck"))->pos(), QPoint(136, 22));
    // Editing only the explanation adds to "bodas" and must leave the code at 3.
    typeInto(option, QStringLiteral("TextArea1"), QStringLiteral(" y fiestas"));
    EXPECT_EQ(answer(QStringLiteral("Alcohol")).mid(0, 3), (QStringList{"Alcohol", "3", "bodas y fiestas"}));
}

TEST_F(RecordsTest, ExaminationAndTreatmentBlocksSaveAndAppendPickedEntries)
{
    // 'analis_clinicos_x' differs only by its ending, so the single entry expected in the list
    // below shows that categories are compared whole.
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('analis_clinicos', 'BH'), "
                           "('analis_clinicos_x', 'QS'), ('cie_10', 'J00')"));
    openRecord();
    pressMenu(5);
    typeInto(block(5, QStringLiteral("FC")), QStringLiteral("TextField1"), QStringLiteral("72"));
    EXPECT_EQ(answer(QStringLiteral("FC")), (QStringList{"FC", "72", "NULL", SavedAt}));

    AnswerBlock* studies = block(5, QStringLiteral("Estudios"));
    press(studies, QStringLiteral("PopupMenu1"));
    auto* popup = studies->findChild<QComboBox*>(QStringLiteral("PopupMenu1"));
    ASSERT_EQ(popup->count(), 1);
    emit popup->activated(0);
    // The two line breaks go in front of the entry even when the area was empty.
    EXPECT_EQ(studies->findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"))->toPlainText(), QStringLiteral("\n\nBH"));
    EXPECT_EQ(answer(QStringLiteral("Estudios"))[1], QStringLiteral("\n\nBH"));

    pressMenu(6);
    AnswerBlock* diagnosis = block(6, QString::fromUtf8("Diagnóstico"));
    press(diagnosis, QStringLiteral("PopupMenu1"));
    auto* combo = diagnosis->findChild<QComboBox*>(QStringLiteral("PopupMenu1"));
    combo->lineEdit()->setText(QStringLiteral("gripe"));
    // Return accepts text that is not in the list, where J00 is the only entry, and appends it
    // like a picked one.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(answer(QString::fromUtf8("Diagnóstico")).mid(0, 2),
              (QStringList{QString::fromUtf8("Diagnóstico"), "\n\ngripe"}));
}

// However the entry is chosen, it is appended and stored once.
TEST_F(RecordsTest, ADiagnosisEntryChosenFromTheKeyboardIsAppendedOnce)
{
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('cie_10', 'Gripe'), ('cie_10', 'Asma')"));
    openRecord();
    pressMenu(6);
    AnswerBlock* diagnosis = block(6, QString::fromUtf8("Diagnóstico"));
    press(diagnosis, QStringLiteral("PopupMenu1"));
    auto* combo = diagnosis->findChild<QComboBox*>(QStringLiteral("PopupMenu1"));
    // Pressing the combo may have left its list open. It is closed and the edit given focus in an
    // active window, so the keys below reach the edit and its completion.
    combo->hidePopup();
    combo->activateWindow();
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(combo->window()));
    ASSERT_TRUE(combo->lineEdit()->hasFocus());
    const auto text = [diagnosis] { return diagnosis->findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"))->toPlainText(); };

    // Each step builds on the text of the one before, so an entry appended twice would spoil that
    // step and those after it. "As" is completed to Asma before Return accepts it.
    const struct {
        const char* how;
        const char* typed;
        const char* expected;
    } steps[] = {
        {"a row's name typed whole", "Gripe", "\n\nGripe"},
        {"completion finishing the name", "As", "\n\nGripe\n\nAsma"},
        {"a name the list does not hold", "Otitis", "\n\nGripe\n\nAsma\n\nOtitis"},
    };
    for (const auto& step : steps) {
        // Clearing first keeps the previous entry from running into the new one.
        combo->clearEditText();
        QTest::keyClicks(combo, QLatin1String(step.typed));
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(text(), QLatin1String(step.expected)) << step.how;
        EXPECT_EQ(answer(QString::fromUtf8("Diagnóstico"))[1], QLatin1String(step.expected)) << step.how;
    }

    // A row picked with the keyboard in the open list; the key's release reaches the list.
    combo->showPopup();
    QWidget* rows = combo->view();
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Return);
    QTest::keyRelease(combo, Qt::Key_Return);
    // Three entries came from the steps above, so one more gives four pairs of line breaks; five
    // would mean that the key's press and release both added it.
    EXPECT_EQ(answer(QString::fromUtf8("Diagnóstico"))[1].count(QStringLiteral("\n\n")), 4) << text().toStdString();
}

TEST_F(RecordsTest, ABlockSavesIntoThePatientItWasBuiltFor)
{
    openRecord();
    pressMenu(6);
    AnswerBlock* plan = block(6, QStringLiteral("Plan"));
    // The current patient changes after the block was built. The block must go on saving for
    // patient 7, and patient 8 must end up with no answers in this menu.
    Variables::mCurrentPacienteID = QStringLiteral("8");
    typeInto(plan, QStringLiteral("TextArea1"), QStringLiteral("reposo"));
    EXPECT_EQ(answer(QStringLiteral("Plan"))[1], QStringLiteral("reposo"));
    EXPECT_EQ(answerCount(QStringLiteral("menu_06"), QStringLiteral("8")), 0);
}
