/*
 * Tests the template manager through its own window: templates are put into the database, the
 * window is opened, and icons, fields and buttons are worked as a user would. Results are then
 * checked on both sides, in the widgets and in the plantillas table. Questions the window asks are
 * answered from a script, so an answer has to be queued before the click that raises the question.
 */
#include "DatabaseTest.h"
#include "SecondaryWindows.h"

#include "templates/Plantillas.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using Answer = platform::Dialogs::Answer;

class PlantillasTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        // The windows go before the database they work on is taken down.
        SecondaryWindows::closeAll();
        DatabaseTest::TearDown();
    }

    // Makes the new window the one that find() and the helpers built on it look in; a test calls
    // this before using them.
    Plantillas& openManager()
    {
        manager = Plantillas::open();
        return *manager;
    }

    template <typename Widget>
    Widget* find(const QString& name)
    {
        // A missing widget fails the test without stopping it, and null is returned.
        auto* widget = manager->findChild<Widget*>(name);
        EXPECT_TRUE(widget) << "no widget named " << name.toStdString();
        return widget;
    }

    // Sends the press without a release: the icons act as soon as the button goes down.
    void press(const char* icon) { QTest::mousePress(find<IconButton>(QLatin1String(icon)), Qt::LeftButton); }
    void type(const char* field, const QString& text)
    {
        auto* edit = find<QLineEdit>(QLatin1String(field));
        // The typed text replaces what the field held. An empty text types nothing, so it leaves
        // the old text in place; the tests empty a field with clear() instead.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    RecordList* list() { return find<RecordList>(QStringLiteral("Listbox1")); }
    // The codes in the order shown, read from column 1, so one comparison checks both which
    // templates are listed and their order.
    QStringList listedCodes()
    {
        QStringList codes;
        for (int row = 0; row < list()->rowCount(); ++row)
            codes.append(list()->cellText(row, 1));
        return codes;
    }
    // Writes to the table without the manager's knowledge, so the tests call it before opening the
    // window.
    void storeTemplate(int key, const QString& code, const QString& name, const QString& content = QString())
    {
        execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES (?, ?, ?, ?)"),
                {key, code, name, content});
    }
    QString stored(int key, const char* column)
    {
        // A column name cannot be a bound value, so it is put into the statement's text; the key
        // is bound.
        return scalar(QStringLiteral("SELECT %1 AS value FROM plantillas WHERE pl_ID=?").arg(QLatin1String(column)), {key});
    }

    Plantillas* manager = nullptr;
};

TEST_F(PlantillasTest, NewTemplateIsStoredAtOnceAndSavedFromTheFields)
{
    storeTemplate(4, QStringLiteral("OLD"), QStringLiteral("Anterior"));
    openManager();
    EXPECT_EQ(listedCodes(), QStringList{QStringLiteral("OLD")});

    // The new template gets key 5, one above the stored 4, and exists with an empty code before
    // anything is typed.
    press("Canvas2");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM plantillas WHERE pl_ID=5 AND pl_codigo=''")), QStringLiteral("1"));
    EXPECT_EQ(listedCodes(), (QStringList{QStringLiteral("OLD"), QString()}));
    // The new template is being edited although its row is not selected, so saving cannot depend
    // on the selection.
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("TextFieldCodigo"))->isEnabled());

    // Twenty characters are typed; the first ten, "CODE-LONGE", are what is stored.
    type("TextFieldCodigo", QStringLiteral("CODE-LONGER-THAN-TEN"));
    type("TextFieldNombre", QStringLiteral("Nota breve"));
    // Mixes "\n" and "\r\n" to show that either ends up as a single carriage return.
    find<QTextEdit>(QStringLiteral("TextAreaContendio"))->setPlainText(QStringLiteral("uno\ndos\tcon tabulador\r\ntres"));
    press("Canvas3");
    EXPECT_EQ(stored(5, "pl_codigo"), QStringLiteral("CODE-LONGE"));
    EXPECT_EQ(stored(5, "pl_nombre"), QStringLiteral("Nota breve"));
    // Lines are kept apart by carriage returns, whatever the text area was given.
    EXPECT_EQ(stored(5, "pl_contendio"), QStringLiteral("uno\rdos\tcon tabulador\rtres"));

    // A second save rewrites the same template, though no row is selected now.
    type("TextFieldNombre", QStringLiteral("Otra"));
    press("Canvas3");
    EXPECT_EQ(stored(5, "pl_nombre"), QStringLiteral("Otra"));
    // Still two, the old template and the new one: the second save updated the row instead of
    // adding another.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM plantillas")), QStringLiteral("2"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

TEST_F(PlantillasTest, ChoosingShowsTheTemplateAndSearchListsByPrefix)
{
    // Content is stored with carriage returns; the two leading ones must come back as two empty
    // lines in the text area.
    storeTemplate(1, QStringLiteral("USG-GEN"), QStringLiteral("ULTRASONIDO"), QStringLiteral("\r\rlinea"));
    storeTemplate(2, QStringLiteral("COLPO"), QStringLiteral("usg colposcopia"));
    storeTemplate(3, QStringLiteral("RX_1"), QStringLiteral("Rayos"));
    openManager();

    list()->selectRow(0);
    EXPECT_EQ(manager->currentTemplate(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("TextFieldCodigo"))->text(), QStringLiteral("USG-GEN"));
    EXPECT_EQ(find<QTextEdit>(QStringLiteral("TextAreaContendio"))->toPlainText(), QStringLiteral("\n\nlinea"));

    // The search ignores case and looks at the start of the code or of the name: "usg" finds
    // USG-GEN by its code and COLPO by its name, "usg colposcopia". The quote must match nothing
    // rather than break the statement.
    const struct {
        QString typed;
        QStringList listed;
    } searches[] = {
        {QStringLiteral("usg"), {QStringLiteral("USG-GEN"), QStringLiteral("COLPO")}},
        {QStringLiteral("RX_"), {QStringLiteral("RX_1")}},
        {QStringLiteral("%"), {}}, // the user's "%" is no wildcard
        {QStringLiteral("'"), {}},
        {QStringLiteral("zzz"), {}},
    };
    for (const auto& search : searches) {
        // Emptied first, so that each search starts from the full list and not from the text of
        // the one before.
        find<QLineEdit>(QStringLiteral("TextFieldBuscar"))->clear();
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("TextFieldBuscar")), search.typed);
        EXPECT_EQ(listedCodes(), search.listed) << search.typed.toStdString();
    }
    // The template chosen before stays shown and editable.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("TextFieldCodigo"))->text(), QStringLiteral("USG-GEN"));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("TextFieldCodigo"))->isEnabled());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("TextFieldBuscar"))->maxLength(), 10);
}

TEST_F(PlantillasTest, DeleteAsksAndRemovesTheRowOnlyOnceCommitted)
{
    storeTemplate(1, QStringLiteral("A"), QStringLiteral("Uno"));
    storeTemplate(2, QStringLiteral("B"), QStringLiteral("Dos"));
    openManager();

    // With no template chosen, deleting and saving each answer with a message, in this order, and
    // no question is asked. The texts are compared exactly, down to the double space in the
    // second.
    press("Canvas4");
    press("Canvas3");
    EXPECT_EQ(scriptedDialogs().messages(),
              (QStringList{QStringLiteral("Antes de continuar, selecciona una plantilla."),
                           QStringLiteral("Antes de continuar, selecciona una  plantilla.")}));

    // Rows count from 0, so this chooses B. The choice outlasts the cancelled and the failed
    // delete below, which is why it is not made again.
    list()->selectRow(1);
    scriptedDialogs().expectConfirm(Answer::Cancel);
    press("Canvas4");
    EXPECT_EQ(listedCodes(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Stops the test here if nothing was asked, since first() needs an element.
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 1);
    EXPECT_EQ(scriptedDialogs().confirmations().first().message, QStringLiteral("¿Deseas eliminar la plantilla seleccionada?"));
    EXPECT_EQ(scriptedDialogs().confirmations().first().explanation, QStringLiteral("Esta plantilla se eliminara permanentemente."));

    // A failing delete is rolled back and reported; the row stays listed.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON plantillas BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    // The user agrees this time, so the delete reaches the trigger, whose text "kept" must appear
    // in the message.
    scriptedDialogs().expectConfirm(Answer::Action);
    press("Canvas4");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error al eliminar la plantilla: kept"));
    EXPECT_EQ(listedCodes(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM plantillas"))->RecordCount(), 2);

    execute(QStringLiteral("DROP TRIGGER keep"));
    scriptedDialogs().expectConfirm(Answer::Action);
    press("Canvas4");
    EXPECT_EQ(listedCodes(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM plantillas WHERE pl_ID=2"))->RecordCount(), 0);
    // The fields are emptied too, so the deleted template is no longer shown for editing.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("TextFieldCodigo"))->text().isEmpty());
}

TEST_F(PlantillasTest, DeleteAllRemovesTheTemplatesFoundAndWithoutASearchEveryOne)
{
    storeTemplate(1, QStringLiteral("A"), QStringLiteral("Uno"));
    storeTemplate(2, QStringLiteral("B"), QStringLiteral("Dos"));
    storeTemplate(3, QStringLiteral("AB"), QStringLiteral("Tres"));
    storeTemplate(4, QStringLiteral("C"), QStringLiteral("Cuatro"));
    openManager();
    // The prefix "A" finds A and AB, two of the four templates; B and C must survive the deletion
    // below.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("TextFieldBuscar")), QStringLiteral("A"));
    ASSERT_EQ(listedCodes(), (QStringList{QStringLiteral("A"), QStringLiteral("AB")}));

    scriptedDialogs().expectConfirm(Answer::Cancel);
    find<QPushButton>(QStringLiteral("PushButton2"))->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM plantillas")), QStringLiteral("4"));

    // From the instructions page too.
    press("Canvas1");
    scriptedDialogs().expectConfirm(Answer::Action);
    find<QPushButton>(QStringLiteral("PushButton2"))->click();
    const auto& asked = scriptedDialogs().confirmations().last();
    EXPECT_EQ(asked.message, QStringLiteral("Eliminar plantillas"));
    EXPECT_EQ(asked.explanation, QStringLiteral("¿Deseas eliminar todas las plantillas halladas?"));
    EXPECT_EQ(asked.actionCaption, QStringLiteral("Si"));
    EXPECT_EQ(asked.cancelCaption, QStringLiteral("No"));
    EXPECT_EQ(asked.defaultAnswer, Answer::Cancel) << "Return never deletes";
    // The inner query puts the codes in key order before they are joined, so the result can be
    // compared as one text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(pl_codigo) AS value FROM (SELECT pl_codigo FROM plantillas ORDER BY pl_ID)")),
              QStringLiteral("B,C"));
    EXPECT_EQ(listedCodes(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("TextFieldBuscar"))->text().isEmpty()) << "the list shows every template";
    // Leads back from the instructions to the first page, index 0.
    press("Canvas10");
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("PanelPlantillas"))->currentIndex(), 0);

    // A failed delete is said and removes none of the templates found.
    type("TextFieldBuscar", QStringLiteral("B"));
    execute(QStringLiteral("CREATE TRIGGER kept BEFORE DELETE ON plantillas BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    scriptedDialogs().expectConfirm(Answer::Action);
    find<QPushButton>(QStringLiteral("PushButton2"))->click();
    // The whole list of messages is compared, so this also shows that the cancelled and the
    // successful deletions before it said nothing.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: kept")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM plantillas")), QStringLiteral("2"));
    execute(QStringLiteral("DROP TRIGGER kept"));

    // Without a search, every template goes.
    find<QLineEdit>(QStringLiteral("TextFieldBuscar"))->clear();
    scriptedDialogs().expectConfirm(Answer::Action);
    find<QPushButton>(QStringLiteral("PushButton2"))->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM plantillas")), QStringLiteral("0"));
    EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(PlantillasTest, EscapeClosesTheWindowAndLoadsNothing)
{
    // A QPointer turns null when its window is deleted, which is how the test sees that Escape
    // destroys the window and does not just hide it.
    QPointer<Plantillas> shown = &openManager();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QTest::keyClick(find<QLineEdit>(QStringLiteral("TextFieldBuscar")), Qt::Key_Escape);
    // Waits with the event loop running, as the deletion may come after the key press returns.
    // From here on manager points to a deleted window, so find() must not be called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown; }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM plantillas")), QStringLiteral("0"));
}

TEST_F(PlantillasTest, EachOpeningIsItsOwnWindow)
{
    storeTemplate(1, QStringLiteral("A"), QStringLiteral("Uno"));
    // Opened directly rather than through openManager(), so manager stays null and the helpers
    // cannot be used here. TearDown finds both windows by their object name.
    Plantillas* first = Plantillas::open();
    Plantillas* second = Plantillas::open();
    EXPECT_NE(first, second);
    // Counts visible windows only, so the second opening neither replaced nor hid the first.
    EXPECT_EQ(SecondaryWindows::open(QStringLiteral("Plantillas")).size(), 2);
    EXPECT_EQ(first->size(), QSize(912, 520));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Plantillas"));
}

} // namespace
