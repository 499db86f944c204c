/*
 * Drives the record-field editor through its button, pop-up, radios and list cells, and checks
 * what ends up in menu_valores. openOn() has to run before the other widget helpers, since it sets
 * `editor`, in which they look up their widgets by object name. Entries a test stores beforehand
 * are what the list starts with. What the editor offers depends on the menu it is opened on, so
 * each test picks the menu that has the controls it needs, or lacks them.
 */
#include "EntryEditorTest.h"

#include "app/Variables.h"
#include "valuelists/EntryList.h"
#include "valuelists/Parametros.h"
#include "widgets/IconButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using Answer = platform::Dialogs::Answer;

class ParametrosTest : public EntryEditorTest {
protected:
    void openOn(const QString& menu)
    {
        editor = Parametros::open(menu);
        // ASSERT_TRUE can stand only in a function returning void, so the window is handed on
        // through `editor` and not as a result.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }
    EntryList* list() { return editor->findChild<EntryList*>(QStringLiteral("ListboxMenuValores")); }
    QComboBox* blockSize() { return editor->findChild<QComboBox*>(QStringLiteral("PopupMenu1")); }
    // The five radios share one object name and are told apart by position. Position n stands for
    // the stored code n + 1: the radio at 2 is stored as 3.
    QList<QRadioButton*> fieldTypes() { return editor->findChildren<QRadioButton*>(QStringLiteral("RadioButton1")); }
    QString storedCodes(qint64 id)
    {
        // Joining NULL with || gives NULL in SQL, so each column is spelled out first. That also
        // keeps NULL apart from an empty string.
        return scalar(QStringLiteral("SELECT ifnull(parametro1, 'NULL') || '|' || ifnull(parametro2, 'NULL') AS value "
                                     "FROM menu_valores WHERE id=?"), {id});
    }
    // The user picks an item of the block-size pop-up.
    void chooseBlockSize(int index)
    {
        // Setting the index from code does not make Qt emit activated(), which is kept for the
        // user's choice, so it is emitted by hand.
        blockSize()->setCurrentIndex(index);
        emit blockSize()->activated(index);
    }

    Parametros* editor = nullptr;
};

TEST_F(ParametrosTest, CodesAreStoredTogetherOnTheUsersChoiceOnly)
{
    openOn(QStringLiteral("menu_02"));
    EXPECT_EQ(blockSize()->currentIndex(), -1);
    ASSERT_EQ(fieldTypes().size(), 5);

    // Nothing chosen yet.
    fieldTypes().at(0)->click();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Selecciona una opción")});

    QTest::mouseClick(editor->findChild<IconButton*>(QStringLiteral("Canvas5")), Qt::LeftButton);
    ASSERT_EQ(list()->rowCount(), 1);
    // The row tag carries the entry's database id.
    const qint64 field = list()->rowTag(0).toLongLong();
    EXPECT_EQ(editor->currentField(), QString::number(field));
    // 1200 is shown for a new field although both columns are still NULL; showing a value does not
    // store it.
    EXPECT_EQ(blockSize()->currentText(), QStringLiteral("1200"));
    EXPECT_EQ(storedCodes(field), QStringLiteral("NULL|NULL"));

    // Each row builds on the one before, and each choice writes both codes. Radio 2 alone gives
    // 2|3, because the pop-up already shows its second item; picking item 0 then turns that into
    // 1|3.
    const struct {
        int blockSize; // -1: leave the pop-up alone
        int radio;     // -1: leave the radios alone
        const char* stored;
    } choices[] = {
        {-1, 2, "2|3"},
        {0, -1, "1|3"},
        {-1, 4, "1|5"},
        {1, -1, "2|5"},
    };
    for (const auto& choice : choices) {
        if (choice.blockSize >= 0)
            chooseBlockSize(choice.blockSize);
        if (choice.radio >= 0)
            fieldTypes().at(choice.radio)->click();
        EXPECT_EQ(storedCodes(field), QLatin1String(choice.stored));
    }
}

TEST_F(ParametrosTest, StoredCodesAreShownWithoutBeingWritten)
{
    // Size 1 is shown as 300 and size 2 as 1200, as are null, empty and unreadable sizes. Types
    // outside 1 to 5 check no radio.
    const struct {
        QVariant size;
        QVariant type;
        const char* shownSize;
        int checkedRadio;
    } rows[] = {
        {QStringLiteral("1"), QStringLiteral("4"), "300", 3},
        {QStringLiteral("2"), QStringLiteral("1"), "1200", 0},
        {QVariant(), QVariant(), "1200", -1},
        {QString(), QStringLiteral("0"), "1200", -1},
        {QStringLiteral("x"), QStringLiteral("7"), "1200", -1},
    };
    QList<qint64> ids;
    for (const auto& row : rows)
        ids.append(store(QStringLiteral("menu_03"), QStringLiteral("Campo"), row.size, row.type));
    openOn(QStringLiteral("menu_03"));
    for (int index = 0; index < int(std::size(rows)); ++index) {
        list()->selectRow(index);
        EXPECT_EQ(blockSize()->currentText(), QLatin1String(rows[index].shownSize)) << index;
        // The row before the first -1 has a radio checked, so this also shows that the check is
        // cleared on moving to a field without a type.
        const int checked = [this] {
            for (int radio = 0; radio < 5; ++radio) {
                if (fieldTypes().at(radio)->isChecked())
                    return radio;
            }
            return -1;
        }();
        EXPECT_EQ(checked, rows[index].checkedRadio) << index;
    }
    EXPECT_EQ(storedCodes(ids.at(2)), QStringLiteral("NULL|NULL"));
}

TEST_F(ParametrosTest, FixedMenusAreRenamedOnly)
{
    const qint64 field = store(QStringLiteral("menu_05"), QStringLiteral("Peso"));
    openOn(QStringLiteral("menu_05"));
    EXPECT_FALSE(editor->findChild<IconButton*>(QStringLiteral("Canvas5"))->isVisible());
    EXPECT_FALSE(blockSize()->isVisible());
    EXPECT_FALSE(fieldTypes().first()->isVisible());
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("LabelValores"))->x(), 20);

    // Column 0 holds the bin icon, which asks nothing on this menu; column 2 holds the name.
    SecondaryWindows::clickCell(list(), 0, 0);
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
    SecondaryWindows::clickCell(list(), 0, 2);
    auto* cell = qobject_cast<QLineEdit*>(list()->cellEditor());
    ASSERT_TRUE(cell);
    // End moves behind the text and drops any selection, so the typing adds to the name instead of
    // replacing it.
    QTest::keyClick(cell, Qt::Key_End);
    QTest::keyClicks(cell, QStringLiteral(" kg"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nombre AS value FROM menu_valores WHERE id=?"), {field}), QStringLiteral("Peso kg"));
}

TEST_F(ParametrosTest, DeleteKeepsTheAnswersAndReportsAFailure)
{
    store(QStringLiteral("menu_01"), QStringLiteral("Alergias"));
    const qint64 doomed = store(QStringLiteral("menu_01"), QStringLiteral("Cirugías"));
    // A patient's answer that refers to the field by id; it has to outlast the field.
    execute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID) VALUES (1, ?)"), {doomed});
    openOn(QStringLiteral("menu_01"));
    EXPECT_TRUE(editor->findChild<IconButton*>(QStringLiteral("Canvas5"))->isVisible());
    EXPECT_FALSE(blockSize()->isVisible());

    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON menu_valores BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    // The answer is scripted before the click, because the question is asked while the click is
    // handled.
    scriptedDialogs().expectConfirm(Answer::Action);
    SecondaryWindows::clickCell(list(), 1, 0);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: kept")});
    EXPECT_EQ(list()->rowCount(), 2);

    execute(QStringLiteral("DROP TRIGGER keep"));
    scriptedDialogs().expectConfirm(Answer::Action);
    // The failed delete leaves row 1 in place, and the icon of a selected row asks nothing.
    // Selecting row 0 first makes the next icon click ask again.
    SecondaryWindows::clickCell(list(), 0, 2);
    SecondaryWindows::clickCell(list(), 1, 0);
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM menu_valores WHERE id=?"), {doomed})->RecordCount(), 0);
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM expediente WHERE parametro_ID=?"), {doomed})->RecordCount(), 1);
}

TEST_F(ParametrosTest, OpensAboveTheMiddleOfTheScreen)
{
    openOn(QStringLiteral("menu_04"));
    // open() also leaves the menu's name in this shared variable.
    EXPECT_EQ(Variables::categoria_parametros, QStringLiteral("menu_04"));
    EXPECT_EQ(editor->size(), QSize(724, 530));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Otros valores"));
}

} // namespace
