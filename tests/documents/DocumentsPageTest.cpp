/*
 * Drives the documents page of a signed-in main window through its toolbar action, icons, fields
 * and list, then checks both what the page shows and what the documentos table holds. A test first
 * inserts its rows with SQL and, unless it covers the case without a patient, sets the global
 * current patient; it opens the page last, because opening is what lists that patient's documents.
 * Typed text reaches the table by the save icon, by the pointer entering the list or by a move to
 * another row. SQLite triggers that abort a write stand in for a failing database, and answers to
 * confirmations are queued before the press that asks for them.
 */
#include "SignedInTest.h"

#include "app/Variables.h"
#include "documents/DocumentosPage.h"
#include "widgets/TemplatePicker.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/PageIndex.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include "dialogs/RecordDatePicker.h"
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

// The helpers look widgets up by object name at each call, so renaming a widget in the page breaks
// these tests at run time and not when they are built.
class DocumentsPageTest : public SignedInTest {
protected:
    DocumentosPage& page() { return panel().documentos(); }
    RecordList* list() { return find<RecordList>(QStringLiteral("ListboxDocumentos")); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(QLatin1String(name)); }
    QPlainTextEdit* body() { return find<QPlainTextEdit>(QStringLiteral("doc_contenido")); }
    // Emits the icon's signal directly, so the connected code runs without any mouse event. In
    // these tests Canvas116 adds a document, Canvas117 saves the one shown and Canvas118 deletes
    // it.
    void press(const char* icon) { emit find<IconButton>(QLatin1String(icon))->pressed(); }

    // A failed ASSERT here leaves this helper but not the test that called it, so later checks in
    // that test may fail as well.
    void openDocuments()
    {
        QAction* item = panel().toolbar()->findChild<QAction*>(QStringLiteral("Documentos"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Documentos);
    }
    void addPatient(const QString& key)
    {
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) VALUES (?, 'Ruiz', 'Ana')"),
                {key});
    }
    // The body is derived from the title: "Uno" is stored with "Texto de Uno". `key` is the row's
    // primary lookup value in these tests, while `number` goes to doc_IDn and may repeat between
    // patients.
    void addDocument(int key, int number, const QString& patient, const QString& date, const QString& title)
    {
        execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion, doc_titulo, doc_contenido, "
                               "doc_medico, doc_centro) VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
                {key, number, patient, date, title, QStringLiteral("Texto de ") + title});
    }
    // Patient 7, current, with documents 1 "Uno" and 2 "Dos", its documents page open.
    void openTwoDocuments()
    {
        addPatient(QStringLiteral("7"));
        // The list puts the newest first, so "Uno" of 10 January is row 0 and "Dos" of 9 January
        // is row 1. Tests that select row 1 and then read key 2 depend on these dates.
        addDocument(1, 1, QStringLiteral("7"), QStringLiteral("2026-01-10"), QStringLiteral("Uno"));
        addDocument(2, 2, QStringLiteral("7"), QStringLiteral("2026-01-09"), QStringLiteral("Dos"));
        // Has to be set before the page opens; with it empty the page would list the documents
        // kept under key 0.
        Variables::mCurrentPacienteID = QStringLiteral("7");
        openDocuments();
    }
    void pointerEntersList()
    {
        // sendEvent delivers the event before it returns, so a test can read the table on the next
        // line. The event can live on the stack because sendEvent does not take ownership of it.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(list(), &enter);
    }
    // Cells come in the order shown, so comparing with a list checks order and row count too. The
    // tests read column 1 as the row's position, 2 as the date and 3 as the title.
    QStringList column(int index)
    {
        QStringList cells;
        for (int row = 0; row < list()->rowCount(); ++row)
            cells << list()->cellText(row, index);
        return cells;
    }
    QString stored(const QString& column, int key)
    {
        // A column name cannot be bound as an SQL parameter, so it is put into the text with
        // arg(); the key is bound.
        return scalar(QStringLiteral("SELECT %1 AS value FROM documentos WHERE doc_ID=?").arg(column), {key});
    }
};

TEST_F(DocumentsPageTest, OpensOnTheCurrentPatientsDocumentsNewestFirst)
{
    addPatient(QStringLiteral("7"));
    addDocument(1, 1, QStringLiteral("7"), QStringLiteral("2026-01-10"), QStringLiteral("Constancia"));
    addDocument(2, 2, QStringLiteral("7"), QStringLiteral("2026-02-01"), QStringLiteral("Referencia"));
    addDocument(3, 3, QStringLiteral("7"), QStringLiteral("2026-02-01"), QStringLiteral("Incapacidad"));
    // Newest of all but owned by patient 8: if the listing did not filter by patient, this title
    // would come first.
    addDocument(4, 1, QStringLiteral("8"), QStringLiteral("2026-03-01"), QStringLiteral("Otro paciente"));
    Variables::mCurrentPacienteID = QStringLiteral("7");
    openDocuments();

    // Documents 2 and 3 share a date, and the one with the higher key comes first: 3, then 2, then
    // the older 1.
    EXPECT_EQ(column(3), (QStringList{"Incapacidad", "Referencia", "Constancia"}));
    // These are positions in the list, not doc_IDn, which would read 3, 2, 1 in this order.
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalDocumentos"))->text(), QStringLiteral("No. documentos: 3"));
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Incapacidad"));
    EXPECT_EQ(body()->toPlainText(), QStringLiteral("Texto de Incapacidad"));
    EXPECT_EQ(Variables::doc_creacion, QStringLiteral("2026-02-01"));
    EXPECT_TRUE(field("doc_titulo")->isEnabled());
    EXPECT_FALSE(field("doc_nombre_paciente")->isVisible());

    // Searches keep the prefix meaning over the date text and the title.
    struct Case {
        const char* text;
        QStringList titles;
    };
    // "2026-02" matches the start of two dates, "con" matches "Constancia" whatever the case, and
    // the empty search brings back all three.
    const Case searches[] = {{"2026-02", {"Incapacidad", "Referencia"}},
                             {"con", {"Constancia"}},
                             {"nada", {}},
                             {"", {"Incapacidad", "Referencia", "Constancia"}}};
    for (const Case& c : searches) {
        page().DocumentosLista(QStringLiteral("7"), QLatin1String(c.text));
        EXPECT_EQ(column(3), c.titles) << c.text;
        // A search that finds nothing says so; the count otherwise.
        EXPECT_EQ(find<QLabel>(QStringLiteral("TotalDocumentos"))->text(),
                  c.titles.isEmpty() ? QStringLiteral("Ningún documento coincide con la búsqueda.")
                                     : QStringLiteral("No. documentos: %1").arg(c.titles.size()))
            << c.text;
    }
}

TEST_F(DocumentsPageTest, WithoutAPatientDocumentsAreKeptUnderKeyZeroWithTheirTypedName)
{
    openDocuments();
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty()) << "no other page may see a patient 0";
    // The key 0 exists for the documents page alone: the global stays empty while ownerKey() gives
    // "0".
    EXPECT_EQ(page().ownerKey(), QStringLiteral("0"));
    EXPECT_TRUE(field("doc_nombre_paciente")->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalDocumentos"))->text(), QStringLiteral("No se ha creado ningún documento."));
    EXPECT_FALSE(panel().Canvas20().backdrop().isNull());

    press("Canvas116");
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->selectedRow(), 0);
    // A widget has focus only in an active window, which a test run may not get, so the focus is
    // checked just when the window is active.
    EXPECT_TRUE(field("doc_titulo")->hasFocus() || !panel().isActiveWindow());
    field("doc_nombre_paciente")->setText(QStringLiteral("Paciente externo"));
    field("doc_titulo")->setText(QStringLiteral("Constancia"));
    press("Canvas117");

    EXPECT_EQ(stored(QStringLiteral("paciente_ID"), 1), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("doc_IDn"), 1), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("doc_nombre_paciente"), 1), QStringLiteral("Paciente externo"));
    // No date was entered, so this is the day the page gives a new document under the fixture.
    EXPECT_EQ(stored(QStringLiteral("doc_creacion"), 1), QStringLiteral("2026-03-15"));
    EXPECT_EQ(stored(QStringLiteral("doc_medico"), 1), QStringLiteral("1"));
    EXPECT_EQ(list()->cellText(0, 2), QStringLiteral("15 mar 2026")) << "a save shows the stored date in its row as the list shows it";
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());

    // Reopened without a patient: the same form again.
    openDocuments();
    EXPECT_TRUE(field("doc_nombre_paciente")->isVisible());
    EXPECT_EQ(field("doc_nombre_paciente")->text(), QStringLiteral("Paciente externo"));
}

// The save icon leaves the list showing the title just saved, of a new document too.
TEST_F(DocumentsPageTest, TheSaveIconShowsTheSavedTitleInItsRowAtOnce)
{
    openTwoDocuments();
    list()->selectRow(1);
    // With the old title selected the keys replace it; without this they would be added to "Dos".
    // Real key and mouse events are used here instead of setText and press, so the widgets' own
    // input handling is covered too.
    field("doc_titulo")->selectAll();
    QTest::keyClicks(field("doc_titulo"), QStringLiteral("Dos corregido"));
    QTest::mouseClick(find<IconButton>(QStringLiteral("Canvas117")), Qt::LeftButton);
    EXPECT_EQ(column(3), (QStringList{"Uno", "Dos corregido"}));
    EXPECT_EQ(list()->selectedRow(), 1);

    QTest::mouseClick(find<IconButton>(QStringLiteral("Canvas116")), Qt::LeftButton);
    QTest::keyClicks(field("doc_titulo"), QStringLiteral("Constancia"));
    QTest::mouseClick(find<IconButton>(QStringLiteral("Canvas117")), Qt::LeftButton);
    ASSERT_EQ(list()->rowCount(), 3);
    // The new row is found through the selection, so this check does not depend on where the list
    // places it. Its key is 3, the next after the two inserted.
    EXPECT_EQ(list()->cellText(list()->selectedRow(), 3), QStringLiteral("Constancia"));
    EXPECT_EQ(stored(QStringLiteral("doc_titulo"), 3), QStringLiteral("Constancia"));
}

// A title longer than its field shows how it starts when the document is shown.
TEST_F(DocumentsPageTest, AShownTitleShowsItsBeginning)
{
    addPatient(QStringLiteral("7"));
    // Three times 51 characters, 153 in all, to be wider than the field.
    const QString title = QStringLiteral("Constancia de incapacidad temporal para el trabajo ").repeated(3);
    addDocument(1, 1, QStringLiteral("7"), QStringLiteral("2026-01-10"), title);
    Variables::mCurrentPacienteID = QStringLiteral("7");
    openDocuments();
    QLineEdit* shown = field("doc_titulo");
    ASSERT_EQ(shown->text(), title);
    // QLineEdit works out its horizontal scroll when it paints, so it is drawn once before the
    // cursor's rectangle is read.
    shown->grab();
    EXPECT_EQ(shown->cursorPosition(), 0);
    // The cursor stands before the first character, so a rectangle within 8 pixels of the left
    // edge means the text is not scrolled.
    EXPECT_LT(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), shown->contentsRect().left() + 8);
}

TEST_F(DocumentsPageTest, TheFormIsStoredWhenThePointerEntersTheListAndBeforeAnotherRowShows)
{
    openTwoDocuments();
    field("doc_titulo")->setText(QStringLiteral("Uno, corregido"));
    body()->setPlainText(QStringLiteral("línea 1\nlínea 2"));
    find<RecordDatePicker>(QStringLiteral("CocoaControlDocumentos"))->editor()->setDate(QDate(2026, 4, 2)); // as the user steps it

    // No save icon is pressed: entering the list alone must store title, body and date.
    pointerEntersList();
    EXPECT_EQ(stored(QStringLiteral("doc_titulo"), 1), QStringLiteral("Uno, corregido"));
    EXPECT_EQ(stored(QStringLiteral("doc_contenido"), 1), QStringLiteral("línea 1\nlínea 2"));
    EXPECT_EQ(stored(QStringLiteral("doc_creacion"), 1), QStringLiteral("2026-04-02"));
    list()->selectRow(1);
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Dos"));

    // A failing update is reported and the typed text stays on the page.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON documentos BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    field("doc_titulo")->setText(QStringLiteral("Dos, a medias"));
    pointerEntersList();
    // The whole list of messages is compared, which also shows that the earlier successful stores
    // reported nothing.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{"Error: read only"});
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Dos, a medias"));
    EXPECT_EQ(stored(QStringLiteral("doc_titulo"), 2), QStringLiteral("Dos"));
}

TEST_F(DocumentsPageTest, ChoosingATemplateCopiesItEveryTime)
{
    addPatient(QStringLiteral("7"));
    addDocument(1, 1, QStringLiteral("7"), QStringLiteral("2026-01-10"), QStringLiteral("Uno"));
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES "
                           "(1, 'REF', 'Referencia', 'Envío a valoración.\rGracias.'), (2, 'INC', 'Incapacidad', 'Reposo')"));
    Variables::mCurrentPacienteID = QStringLiteral("7");
    openDocuments();
    auto* picker = find<TemplatePicker>(QStringLiteral("PopupMenuPDocumentos"));
    // The popup is opened and closed before the entries are counted, which leaves the picker free
    // to fill itself on opening.
    picker->showPopup();
    picker->hidePopup();
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("REF"));

    // The same entry is chosen twice. Code that reacted only to a changed index would miss the
    // second round, and the title "editado" set at the start of each round would then remain.
    for (int round = 0; round < 2; ++round) {
        field("doc_titulo")->setText(QStringLiteral("editado"));
        picker->showPopup();
        picker->hidePopup();
        emit picker->activated(0);
        EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Referencia")) << round;
        // The template was inserted with a carriage return, and the body gives it back as a
        // newline.
        EXPECT_EQ(body()->toPlainText(), QStringLiteral("Envío a valoración.\nGracias.")) << round;
    }
    EXPECT_EQ(stored(QStringLiteral("doc_titulo"), 1), QStringLiteral("Uno")) << "a template reaches the row at the next save";
}

// The template replaces what was typed as one edit: Ctrl+Z in each box brings the typed text back.
TEST_F(DocumentsPageTest, ATemplateChosenOverTypedTextIsTakenBackWithUndo)
{
    addPatient(QStringLiteral("7"));
    addDocument(1, 1, QStringLiteral("7"), QStringLiteral("2026-01-10"), QStringLiteral("Uno"));
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES "
                           "(1, 'REF', 'Referencia', 'Envío a valoración.\rGracias.')"));
    Variables::mCurrentPacienteID = QStringLiteral("7");
    openDocuments();
    field("doc_titulo")->selectAll();
    // Typed by key because QLineEdit::setText clears the undo history, which would leave nothing
    // for Ctrl+Z to restore.
    QTest::keyClicks(field("doc_titulo"), QStringLiteral("Mi titulo"));
    body()->selectAll();
    QTest::keyClicks(body(), QStringLiteral("Lo que escribi"));

    auto* picker = find<TemplatePicker>(QStringLiteral("PopupMenuPDocumentos"));
    // The one template taken with the keyboard, as the pointer may not be over the list.
    picker->showPopup();
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    ASSERT_EQ(field("doc_titulo")->text(), QStringLiteral("Referencia"));
    ASSERT_EQ(body()->toPlainText(), QStringLiteral("Envío a valoración.\nGracias."));

    // Each box has its own undo history, so each gets its own Ctrl+Z. One is enough only if the
    // template went in as a single edit, not as a clearing followed by an insertion.
    QTest::keyClick(field("doc_titulo"), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Mi titulo"));
    EXPECT_EQ(body()->toPlainText(), QStringLiteral("Lo que escribi"));
    // Redo brings the template back; the text shown is what is stored.
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(body()->toPlainText(), QStringLiteral("Envío a valoración.\nGracias."));
    pointerEntersList();
    // Title and body now differ in origin, one typed and one from the template, so this shows that
    // the store takes the text in the boxes and not the template last chosen.
    EXPECT_EQ(stored(QStringLiteral("doc_titulo"), 1), QStringLiteral("Mi titulo"));
    EXPECT_EQ(stored(QStringLiteral("doc_contenido"), 1), QStringLiteral("Envío a valoración.\nGracias."));
}

TEST_F(DocumentsPageTest, DeleteAsksAndRemovesTheRowOnlyAfterACommit)
{
    openTwoDocuments();

    // Queued first because the press runs the page's code at once, and the confirmation is
    // answered inside it.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press("Canvas118");
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 1);
    EXPECT_EQ(scriptedDialogs().confirmations().first().message, QStringLiteral("¿Deseas eliminar el documento seleccionado"));
    EXPECT_EQ(scriptedDialogs().confirmations().first().explanation, QStringLiteral("Eate documento se eliminara permanentemente."));
    EXPECT_EQ(list()->rowCount(), 2);

    // The user agrees this time but the database refuses, so the row must stay both in the list
    // and in the table.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON documentos BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas118");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error al eliminar el documento: locked"));
    EXPECT_EQ(list()->rowCount(), 2) << "the row stays listed while the document stays stored";
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Uno"));

    execute(QStringLiteral("DROP TRIGGER keep"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas118");
    EXPECT_EQ(column(3), QStringList{"Dos"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM documentos")), QStringLiteral("1"));
    // The next document shows, and what is typed goes into it.
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Dos"));
    typeKeys(field("doc_titulo"), QStringLiteral(" bis"));
    pointerEntersList();
    // No WHERE is needed, as one document is left. "Dos bis" shows that the keys went after the
    // existing title and into the document that took the deleted one's place.
    EXPECT_EQ(scalar(QStringLiteral("SELECT doc_titulo AS value FROM documentos")), QStringLiteral("Dos bis"));

    // With none left the form is empty and inactive.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas118");
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_TRUE(field("doc_titulo")->text().isEmpty());
    EXPECT_FALSE(field("doc_titulo")->isEnabled());

    // Nothing in the form: the Part's own words.
    press("Canvas118");
    // No answer is queued for this press: with no document shown the page is expected to give a
    // message instead of asking. Delete and save have different wordings, so both are checked.
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona una documanto."));
    press("Canvas117");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona un documento."));
}

TEST_F(DocumentsPageTest, AnArrowKeyInTheListStoresTheFormBeforeAnotherRowShows)
{
    openTwoDocuments();
    list()->selectRow(0);
    typeKeys(field("doc_titulo"), QStringLiteral(", corregido"));

    // Moves from row 0 to row 1 by keyboard with no pointer entering the list, so the store
    // checked below can come only from the change of row.
    pressKey(*list(), Qt::Key_Down);

    EXPECT_EQ(stored(QStringLiteral("doc_titulo"), 1), QStringLiteral("Uno, corregido"));
    EXPECT_EQ(field("doc_titulo")->text(), QStringLiteral("Dos"));
}
