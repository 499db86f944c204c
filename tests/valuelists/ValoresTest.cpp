/*
 * Works the value-list editor as a user would, by clicks and keys, and compares the list on screen
 * with the rows in menu_valores. A test usually stores entries, opens the editor on their category
 * with openOn(), and then acts through list() and cellEditor(), both of which need `editor` to be
 * set. Names are saved while they are typed, so the tests read the database with the cell still
 * open. Deleting goes through a confirmation whose answer must be scripted before the icon is
 * clicked.
 */
#include "EntryEditorTest.h"

#include "app/Pictures.h"
#include "valuelists/EntryList.h"
#include "valuelists/Valores.h"
#include "widgets/IconButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

using Answer = platform::Dialogs::Answer;

class ValoresTest : public EntryEditorTest {
protected:
    void openOn(const QString& category)
    {
        editor = Valores::open(category);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }
    EntryList* list() { return editor->findChild<EntryList*>(QStringLiteral("ListboxMenuValores")); }
    // Reads column 2, the name. Column 0 is the bin icon and column 1 the running number.
    QStringList listedNames()
    {
        QStringList names;
        for (int row = 0; row < list()->rowCount(); ++row)
            names.append(list()->cellText(row, 2));
        return names;
    }
    QString storedName(qint64 id)
    {
        return scalar(QStringLiteral("SELECT nombre AS value FROM menu_valores WHERE id=?"), {id});
    }
    // Null while no cell is open for editing, so tests assert on it before typing. It is looked up
    // on each call and never kept, since the widget lasts only as long as the edit.
    QLineEdit* cellEditor() { return qobject_cast<QLineEdit*>(list()->cellEditor()); }

    Valores* editor = nullptr;
};

TEST_F(ValoresTest, ListsItsExactCategoryNumberedWithBinIcons)
{
    store(QStringLiteral("dx"), QStringLiteral("Diabetes"));
    // Shares its first letters with dx, so matching by prefix would list it as well.
    store(QStringLiteral("dx_img"), QStringLiteral("Quiste"));
    store(QStringLiteral("dx"), QStringLiteral("Asma"));
    openOn(QStringLiteral("dx"));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Diabetes"), QStringLiteral("Asma")}));
    // The number is the position in the list: Asma was stored third but is listed second.
    EXPECT_EQ(list()->cellText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Otros valores"));
    EXPECT_TRUE(editor->findChild<IconButton*>(QStringLiteral("Canvas5"))->isVisible());

    // An empty category lists nothing, although three entries are stored.
    Valores* nothing = Valores::open(QString());
    EXPECT_EQ(nothing->findChild<EntryList*>(QStringLiteral("ListboxMenuValores"))->rowCount(), 0);
}

TEST_F(ValoresTest, NewEntryOpensForEditingAndEveryKeystrokeIsStored)
{
    store(QStringLiteral("cita"), QStringLiteral("1 semana"));
    openOn(QStringLiteral("cita"));
    QTest::mouseClick(editor->findChild<IconButton*>(QStringLiteral("Canvas5")), Qt::LeftButton);

    ASSERT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(list()->selectedRow(), 1);
    const qint64 id = list()->rowTag(1).toLongLong();
    // The row exists before the first key is typed, with an empty name and not a NULL one, which
    // would have made the whole joined text NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT categoria || '|' || nombre || '|' || ifnull(parametro1, 'NULL') AS value "
                                    "FROM menu_valores WHERE id=?"), {id}),
              QStringLiteral("cita||NULL"));
    ASSERT_TRUE(cellEditor());
    // No Enter follows. The name is read back while the cell is still open, so it must have been
    // stored by the keystrokes themselves.
    QTest::keyClicks(cellEditor(), QStringLiteral("2 dias"));
    EXPECT_EQ(storedName(id), QStringLiteral("2 dias"));
    QTest::keyClick(cellEditor(), Qt::Key_Backspace);
    EXPECT_EQ(storedName(id), QStringLiteral("2 dia"));
    cellEditor()->selectAll();
    QTest::keyClick(cellEditor(), Qt::Key_Delete);
    // QString() compares equal to an empty string; clearing the cell empties the name and keeps
    // the row.
    EXPECT_EQ(storedName(id), QString());
    // The neighbouring entry must not pick up any of the typing.
    EXPECT_EQ(storedName(list()->rowTag(0).toLongLong()), QStringLiteral("1 semana"));
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

TEST_F(ValoresTest, RenameGoesToTheRowClickedInto)
{
    const qint64 first = store(QStringLiteral("civil"), QStringLiteral("Soltero"));
    const qint64 second = store(QStringLiteral("civil"), QStringLiteral("Casado"));
    openOn(QStringLiteral("civil"));
    // Row 0 is selected and row 1 is then clicked, so a rename that went by the earlier selection
    // would change Soltero.
    list()->selectRow(0);
    SecondaryWindows::clickCell(list(), 1, 2);
    ASSERT_TRUE(cellEditor());
    QTest::keyClick(cellEditor(), Qt::Key_End);
    QTest::keyClicks(cellEditor(), QStringLiteral("x"));
    EXPECT_EQ(storedName(second), QStringLiteral("Casadox"));
    EXPECT_EQ(storedName(first), QStringLiteral("Soltero"));

    // An entry deleted from under the editor: nothing is stored, nothing breaks.
    execute(QStringLiteral("DELETE FROM menu_valores WHERE id=?"), {second});
    QTest::keyClicks(cellEditor(), QStringLiteral("y"));
    // Soltero alone is left: typing into the vanished entry must not insert it again. An UPDATE
    // that matches no row is no error in SQL, hence no message either.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM menu_valores")), QStringLiteral("1"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(ValoresTest, ClickOnARowIconAsksOnceAndDeletesWhenConfirmed)
{
    store(QStringLiteral("religion"), QStringLiteral("Ninguna"));
    const qint64 doomed = store(QStringLiteral("religion"), QStringLiteral("Otra"));
    store(QStringLiteral("religion"), QStringLiteral("Tercera"));
    openOn(QStringLiteral("religion"));

    scriptedDialogs().expectConfirm(Answer::Cancel);
    // Row 1 is not selected yet, so this click both selects it and asks.
    SecondaryWindows::clickCell(list(), 1, 0);
    EXPECT_EQ(scriptedDialogs().confirmations().size(), 1);
    EXPECT_EQ(list()->rowCount(), 3);
    // The icon of the selected row asks nothing more.
    SecondaryWindows::clickCell(list(), 1, 0);
    EXPECT_EQ(scriptedDialogs().confirmations().size(), 1);

    // A click in the name column selects without asking.
    SecondaryWindows::clickCell(list(), 0, 2);
    EXPECT_EQ(scriptedDialogs().confirmations().size(), 1);

    scriptedDialogs().expectConfirm(Answer::Action);
    SecondaryWindows::clickCell(list(), 1, 0);
    // An assertion, because last() on the next line needs a list that is not empty.
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 2);
    EXPECT_EQ(scriptedDialogs().confirmations().last().message, QStringLiteral("¿Deseas eliminar el valor seleccionado?"));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Ninguna"), QStringLiteral("Tercera")}));
    // Tercera moves up from 3 to 2, as the numbers are given anew after a delete.
    EXPECT_EQ(list()->cellText(1, 1), QStringLiteral("2"));
    // The selection is dropped, so the entry that moved into the deleted row's place does not
    // count as selected.
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM menu_valores WHERE id=?"), {doomed})->RecordCount(), 0);
}

TEST_F(ValoresTest, AFailingDeleteIsRolledBackReportedAndKeepsTheRow)
{
    store(QStringLiteral("origen"), QStringLiteral("Norte"));
    store(QStringLiteral("origen"), QStringLiteral("Sur"));
    openOn(QStringLiteral("origen"));
    // The trigger makes SQLite refuse the delete with the text that the message has to repeat.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON menu_valores BEGIN SELECT RAISE(ABORT, 'kept'); END"));

    scriptedDialogs().expectConfirm(Answer::Action);
    SecondaryWindows::clickCell(list(), 1, 0);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error al eliminar el valor: kept")});
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Norte"), QStringLiteral("Sur")}));
    // Both entries are still stored, in agreement with the list.
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM menu_valores"))->RecordCount(), 2);
}

TEST_F(ValoresTest, MenuTitlesAreRenamedOnly)
{
    // This category offers neither adding nor deleting, and the string has to be spelled exactly
    // like this to get that behaviour.
    const qint64 title = store(QStringLiteral("menu_expdiente"), QStringLiteral("Menu 1"));
    store(QStringLiteral("menu_expdiente"), QStringLiteral("Menu 2"));
    openOn(QStringLiteral("menu_expdiente"));
    EXPECT_FALSE(editor->findChild<IconButton*>(QStringLiteral("Canvas5"))->isVisible());
    EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("LabelValores"))->x(), 20);

    // The same click that asks for confirmation in other categories does nothing here.
    SecondaryWindows::clickCell(list(), 0, 0);
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
    EXPECT_EQ(list()->rowCount(), 2);
    SecondaryWindows::clickCell(list(), 0, 2);
    ASSERT_TRUE(cellEditor());
    QTest::keyClick(cellEditor(), Qt::Key_End);
    QTest::keyClicks(cellEditor(), QStringLiteral("!"));
    EXPECT_EQ(storedName(title), QStringLiteral("Menu 1!"));
}

TEST_F(ValoresTest, HelpPageAndBack)
{
    openOn(QStringLiteral("cita"));
    // Page 0 holds the list and page 1 the help.
    auto* pages = editor->findChild<QStackedWidget*>(QStringLiteral("PagePanelValores"));
    QTest::mouseClick(editor->findChild<IconButton*>(QStringLiteral("Canvas6")), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 1);
    const auto* help = editor->findChild<QLabel*>(QStringLiteral("Label1"));
    // Eleven lines means ten line breaks in the label's text.
    EXPECT_EQ(help->text().split(QLatin1Char('\n')).size(), 11);
    EXPECT_TRUE(help->text().contains(QStringLiteral("4.- Presiona \"Enter\" o haz clic en el botón \"Cerrar\"")));
    QTest::mouseClick(editor->findChild<IconButton*>(QStringLiteral("Canvas7")), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 0);
    // A QPointer turns null once its object is destroyed, so it shows that the window is deleted
    // and not merely hidden. The wait lets the event loop run, as the deletion need not happen
    // within the click.
    QPointer<Valores> shown = editor;
    QTest::mouseClick(editor->findChild<IconButton*>(QStringLiteral("Canvas2")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown; }));
}

} // namespace
