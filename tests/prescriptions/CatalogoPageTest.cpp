/*
 * Works the drug catalogue page through its buttons, list and fields, then compares the
 * medicamentos table with what the page shows. The usual path is to store drugs directly, call
 * CatalogoLista to list them, select a row so that the fields load, and then edit or press. A drug
 * is identified by its key, carried as the row's tag, and not by its position in the list.
 * Failures are provoked with SQLite triggers that abort a statement, so a test can check the
 * message, the untouched rows and the text still on the page. Answers to confirmations and
 * searches are set up before the press that asks for them.
 */
#include "PrescriptionsTest.h"
#include "SecondaryWindows.h"
#include "SlowDisk.h"

#include "mainwindow/PageIndex.h"
#include "prescriptions/CatalogoPage.h"
#include "prescriptions/SampleCatalogue.h"
#include "widgets/IconButton.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// The helpers look up their control or run their query at each call, so a value read after an
// action is the current one.
class CatalogoPageTest : public PrescriptionsTest {
protected:
    CatalogoPage& catalogue() { return panel().catalogo(); }
    RecordList& list() { return *find<RecordList>(QStringLiteral("ListboxCatalogo")); }
    QString total() { return find<QLabel>(QStringLiteral("TotalMedicamento"))->text(); }
    QString count() { return scalar(QStringLiteral("SELECT count(*) AS value FROM medicamentos")); }
};

TEST_F(CatalogoPageTest, NewDrugIsStoredAtOnceThenSavedWithItsCategory)
{
    EXPECT_EQ(total(), QStringLiteral("No se ha creado ningún medicamento."));
    // With no drug selected, saving must ask for a selection instead of writing a row.
    press("Canvas104");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Para continuar, selecciona el medicamento que deseas guardar"));

    press("Canvas103");
    // In SQL, joining NULL with || makes the whole result NULL, hence the ifnull. The expected
    // "1|||" is key 1 followed by three empty strings: the button stores an empty category, where
    // a NULL one would read "1|||NULL".
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_medicamento || '|' || nombre || '|' || prescripcion || '|' || "
                                    "ifnull(categoria, 'NULL') AS value FROM medicamentos")),
              QStringLiteral("1|||"));
    ASSERT_EQ(list().selectedRow(), 0);
    EXPECT_EQ(field("ID_Catalogo").text(), QStringLiteral("1"));
    EXPECT_EQ(field("TextFieldCatalogoMedicamento").placeholderText(),
              QStringLiteral("Denominación genérica y distintiva del medicamento / Presentación comercial"));

    // A second drug is needed so that the row number forced into Lista1 below is a valid row that
    // belongs to a different drug than the one being saved.
    storeDrug(QStringLiteral("Otro"), QStringLiteral("x"));
    catalogue().CatalogoLista(QString());
    list().selectRow(0);
    field("TextFieldCatalogoMedicamento").setText(QStringLiteral("Amoxicilina 500 mg"));
    field("TextFieldCatalogoPrescripcion").setText(QStringLiteral("Una cada 8 horas"));
    // The category is typed as free text, not chosen from the entries of the combo box.
    find<PickListCombo>(QStringLiteral("ComboBoxCategoria"))->setEditText(QStringLiteral("Antibióticos"));
    panel().state().Lista1 = 1; // the key decides, not the row
    press("Canvas104");
    EXPECT_EQ(scalar(QStringLiteral("SELECT nombre || '|' || prescripcion || '|' || categoria AS value FROM medicamentos "
                                    "WHERE id_medicamento=1")),
              QStringLiteral("Amoxicilina 500 mg|Una cada 8 horas|Antibióticos"));
    // The tag is compared, not the row number: after the save the selection must still be on drug
    // 1, wherever the list puts it.
    EXPECT_EQ(list().rowTag(list().selectedRow()).toInt(), 1);
    EXPECT_EQ(total(), QStringLiteral("No. de medicamentos: 2"));
}

// "Nuevo" stores what was typed into the drug shown before it clears the page for a new one; a
// failed store creates nothing and keeps the text.
TEST_F(CatalogoPageTest, NewDrugStoresTheDrugShownFirst)
{
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Catalogo);
    catalogue().CatalogoLista(QString());
    list().selectRow(0);
    // Sends key events because QLineEdit treats those as a user's edit, while setText() clears its
    // modified flag. The keys add to the loaded name, giving "Amoxicilina 500 mg".
    typeKeys(&field("TextFieldCatalogoMedicamento"), QStringLiteral(" 500 mg"));
    auto* newDrug = find<IconButton>(QStringLiteral("Canvas103"));
    // Finds the drug by its directions, since its name is what changes. The new drug has empty
    // directions and cannot match.
    const QString stored = QStringLiteral("SELECT nombre AS value FROM medicamentos WHERE prescripcion = 'x'");
    // Only updates are blocked; an insert would still succeed. A count of 1 after the click
    // therefore proves that the page stopped at the failed store and did not go on to create the
    // new drug.
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON medicamentos BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    QTest::mouseClick(newDrug, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_EQ(field("TextFieldCatalogoMedicamento").text(), QStringLiteral("Amoxicilina 500 mg"));

    execute(QStringLiteral("DROP TRIGGER locked"));
    QTest::mouseClick(newDrug, Qt::LeftButton);
    // Still one message, the one from the failed attempt, so the second click succeeded silently.
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
    EXPECT_EQ(scalar(stored), QStringLiteral("Amoxicilina 500 mg"));
    // One row is the updated Amoxicilina and the other the new blank drug.
    EXPECT_EQ(count(), QStringLiteral("2"));
    EXPECT_TRUE(field("TextFieldCatalogoMedicamento").text().isEmpty());
}

TEST_F(CatalogoPageTest, DeletingOneDrugAsksAndRollsBackOnFailure)
{
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    storeDrug(QStringLiteral("Ibuprofeno"), QStringLiteral("y"));
    catalogue().CatalogoLista(QString());
    // Nothing is selected after listing, so the page must ask for a selection and put no
    // confirmation.
    press("Canvas105");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Para continuar, selecciona el medicamento que deseas eliminar"));

    list().selectRow(0);
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press("Canvas105");
    EXPECT_EQ(scriptedDialogs().confirmations().last().message, QStringLiteral("¿Deseas eliminar el medicamento: Amoxicilina ?"));
    EXPECT_EQ(count(), QStringLiteral("2"));

    // The user confirms this time, but the database refuses. The row must survive and the
    // trigger's text must reach the message.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON medicamentos BEGIN SELECT RAISE(ABORT, 'en uso'); END"));
    list().selectRow(0);
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas105");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error al eliminar el medicamento: en uso"));
    EXPECT_EQ(count(), QStringLiteral("2"));
    // The drug stays loaded after the failure, which is why the next attempt can press the button
    // without selecting it again.
    EXPECT_EQ(field("ID_Catalogo").text(), QStringLiteral("1"));

    execute(QStringLiteral("DROP TRIGGER keep"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("Canvas105");
    EXPECT_EQ(count(), QStringLiteral("1"));
    // Once the row is gone its key must leave the page too, or a later save or delete would aim at
    // a drug that no longer exists.
    EXPECT_EQ(field("ID_Catalogo").text(), QString());
    EXPECT_EQ(list().rowCount(), 1);
}

TEST_F(CatalogoPageTest, DeletingEveryDrugChecksTheOutcome)
{
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    catalogue().CatalogoLista(QString());
    list().selectRow(0);
    auto* removeAll = find<QPushButton>(QStringLiteral("PushButton21"));

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    QTest::mouseClick(removeAll, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().confirmations().last().explanation, QStringLiteral("¿Deseas eliminar todos los medicamentos hallados?"));
    EXPECT_EQ(scriptedDialogs().confirmations().last().actionCaption, QStringLiteral("Si"));
    EXPECT_EQ(scriptedDialogs().confirmations().last().defaultAnswer, platform::Dialogs::Answer::Cancel)
        << "Return never deletes";
    EXPECT_EQ(count(), QStringLiteral("1"));

    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON medicamentos BEGIN SELECT RAISE(ABORT, 'en uso'); END"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    QTest::mouseClick(removeAll, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error: en uso"));
    // The page is cleared only after the delete has succeeded; a refused one leaves the drug on
    // display.
    EXPECT_EQ(field("TextFieldCatalogoMedicamento").text(), QStringLiteral("Amoxicilina"));

    execute(QStringLiteral("DROP TRIGGER keep"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    QTest::mouseClick(removeAll, Qt::LeftButton);
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_EQ(field("TextFieldCatalogoMedicamento").text(), QString());
    EXPECT_EQ(total(), QStringLiteral("No se ha creado ningún medicamento."));
}

TEST_F(CatalogoPageTest, TheSampleCatalogueLoadsExactlyAndWhole)
{
    auto* samples = find<QPushButton>(QStringLiteral("PushButton20"));
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Catalogo);
    // Escape on the page must not set off any of its buttons, so the table is counted before the
    // first real click.
    QTest::keyClick(&catalogue(), Qt::Key_Escape);
    EXPECT_EQ(count(), QStringLiteral("0"));

    QTest::mouseClick(samples, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Se añadieron 389 medicamentos de ejemplo"));
    EXPECT_EQ(count(), QStringLiteral("389"));
    // Samples carry a NULL category, unlike a drug made with the new-drug button, which gets an
    // empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM medicamentos WHERE categoria IS NULL")), QStringLiteral("389"));
    // The table was empty, so keys run from 1 to 389 in catalogue order and row serves as the key.
    // Double blanks, trailing blanks and misspellings are compared exactly as they stand. Drugs
    // 284 and 354 share a name but not their directions, so a name alone does not identify a
    // sample.
    const struct {
        int row;
        const char* nombre;
        const char* prescripcion;
    } rows[] = {
        {1, "MATERNA TABLETAS (multivitaminico)", "Tomar una al día   durante  todo  el embarazo"},
        {2, "DACTIL O-B COMPRIMIDOS ", "Tomar uno cada 8 horas en caso de cólico o contracción"},
        {4, "TEMPRA TABLETAS  500  MG", "Tomar una cada 8 hrs en caso dolor cabeza o fiebre"},
        {6, "ZINNAT  SUSPENSION 250  MG", ""}, // directions not given: none invented
        {117, "ZITROFLAM  TABLETAS 500  MG", "0"},
        {284, "DICYNONE COMPRIMIDO ", "Tomar  uno cada 12 hrs x 3 dias"},
        {354, "DICYNONE COMPRIMIDO ", "Tomar  uno  cada 12 hrs  2 dias antes de la emnstruacion x 5 dias"},
        {359, "RAPÍX AMPOLLETA 30  MG", ""},
        {389, "TAFIL TABLETAS DE 1MG. ", "TOMAR    1/2 TABLETA  CADA 12 HS.  DURANTE 3 MESES."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT nombre || '|' || prescripcion AS value FROM medicamentos WHERE id_medicamento=?"),
                         {row.row}),
                  QString::fromUtf8(row.nombre) + QLatin1Char('|') + QString::fromUtf8(row.prescripcion))
            << row.row;
    }
    EXPECT_EQ(list().rowCount(), 389);

    // A second load adds only what is missing: a sample drug deleted, or whose directions the
    // user changed; the user's own drugs stay.
    execute(QStringLiteral("DELETE FROM medicamentos WHERE id_medicamento IN (2, 359)"));
    // A sample counts as present only if both name and directions match. This edit makes number 4
    // the user's own, so the original comes back as a new row beside it.
    execute(QStringLiteral("UPDATE medicamentos SET prescripcion='Una al día' WHERE id_medicamento=4"));
    // Has a sample's name but other directions, so it neither replaces sample 1 nor is taken for
    // it.
    storeDrug(QStringLiteral("MATERNA TABLETAS (multivitaminico)"), QStringLiteral("propia"));
    QTest::mouseClick(samples, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Se añadieron 3 medicamentos de ejemplo"));
    // Two of 389 were deleted and one own drug was added, which makes 388; the three samples
    // restored bring it to 391.
    EXPECT_EQ(count(), QStringLiteral("391"));
    // New rows get keys above the 389 in use, so the filter counts restored samples and leaves out
    // the edited row 4.
    for (const char* nombre : {"DACTIL O-B COMPRIMIDOS ", "RAPÍX AMPOLLETA 30  MG", "TEMPRA TABLETAS  500  MG"}) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM medicamentos WHERE nombre=? AND id_medicamento > 389"),
                         {QString::fromUtf8(nombre)}),
                  QStringLiteral("1"))
            << nombre;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT prescripcion AS value FROM medicamentos WHERE id_medicamento=4")),
              QStringLiteral("Una al día"));

    // Every sample is now present with its original directions, so another load must add nothing;
    // the edited row does not cause a fresh copy each time.
    QTest::mouseClick(samples, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Se añadieron 0 medicamentos de ejemplo"));
    EXPECT_EQ(count(), QStringLiteral("391"));
}

TEST_F(CatalogoPageTest, ASampleLoadFailingPartWayLeavesNothing)
{
    storeDrug(QStringLiteral("Propio"), QStringLiteral("x"));
    // The trigger lets other samples in and refuses just this name. ABORT undoes only the failing
    // statement, so rows inserted earlier in the load would remain unless the page rolls back the
    // whole load. The final count of 1 is the user's own drug.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON medicamentos WHEN new.nombre = 'ELEVIT COMPRIMIDO' "
                           "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton20")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error: rechazado"));
    EXPECT_EQ(count(), QStringLiteral("1"));
}

// On a disk slow to take a store the samples are committed while the window draws.
TEST_F(CatalogoPageTest, LoadingTheSamplesLetsTheWindowDraw)
{
    double stall = 0;
    {
        // Holds the write lock on the same database file, so the commit has to wait as it would on
        // a slow disk. The inner block ends the hold before the rows are counted.
        const HeldWriteLock slowDisk(database().FilePath(), testKey(), SlowDiskHold);
        // Without the lock the load would meet no delay and the stall check would pass without
        // proving anything.
        ASSERT_TRUE(slowDisk.held());
        stall = longestStallDuring([&] { QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton20")), Qt::LeftButton); });
    }
    // A window that waited for the commit would stall for about the whole hold; a quarter of the
    // wait leaves room for ordinary delays.
    EXPECT_LT(stall, WaitedForTheDisk / 4) << "the window waited for the disk";
    EXPECT_EQ(count(), QString::number(SampleCatalogue::drugs().size()));
}

TEST_F(CatalogoPageTest, TheCatalogueOpensFromAPrescriptionAndLeadsBackToIt)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    openFromPatientPage();
    // Row 1 is the older prescription, key 2, which makes row number and key differ.
    prescriptions().selectRow(1);
    field("re_dx").setText(QStringLiteral("Escrito antes de salir"));
    press("CanvasCita1");
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Catalogo);
    // Opening the catalogue must store the open prescription first, or the text just entered would
    // depend on the page staying loaded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_dx AS value FROM receta WHERE re_ID=2")), QStringLiteral("Escrito antes de salir"));

    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    catalogue().CatalogoLista(QString());
    list().selectRow(0); // Lista1 now names the catalogue's row 0
    press("Canvas108");
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Recetas);
    // Both lists use Lista1, which the catalogue has just set to 0. Read as a prescription row it
    // would select prescription 1, so the way back has to go by the key, 2.
    EXPECT_EQ(prescriptions().rowTag(prescriptions().selectedRow()).toInt(), 2);
    EXPECT_EQ(field("re_dx").text(), QStringLiteral("Escrito antes de salir"));
}

TEST_F(CatalogoPageTest, AnArrowKeyInTheListStoresWhatChangedOfTheDrugShown)
{
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    storeDrug(QStringLiteral("Ibuprofeno"), QStringLiteral("y"));
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Catalogo);
    catalogue().CatalogoLista(QString());
    list().selectRow(0);
    typeKeys(&field("TextFieldCatalogoMedicamento"), QStringLiteral(" 500 mg"));

    // Moving down leaves the edited drug, and that move alone must store it; no save button is
    // pressed.
    pressKey(list(), Qt::Key_Down);

    // The directions are still "x" and the category is still NULL, so storing the changed name did
    // not turn the untouched category into an empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nombre || '|' || prescripcion || '|' || ifnull(categoria, 'NULL') AS value "
                                    "FROM medicamentos WHERE nombre LIKE 'Amoxicilina%'")),
              QStringLiteral("Amoxicilina 500 mg|x|NULL"));
    EXPECT_EQ(field("TextFieldCatalogoMedicamento").text(), QStringLiteral("Ibuprofeno"));

    // Untouched, the drug left is not written.
    pressKey(list(), Qt::Key_Up);
    // The NULL category is the evidence: writing back the page's blank category would have left an
    // empty string here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(categoria, 'NULL') AS value FROM medicamentos WHERE nombre = 'Ibuprofeno'")),
              QStringLiteral("NULL"));
}

// Leaving by the back icon stores the drug shown, and its row shows what was stored; the
// catalogue opens again on every drug, whatever search it was left on.
TEST_F(CatalogoPageTest, TheCatalogueShowsWhatIsStoredAndOpensOnEveryDrug)
{
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    storeDrug(QStringLiteral("Ibuprofeno"), QStringLiteral("y"));
    catalogue().CatalogoLista(QString()); // as the window listed it when it opened
    openFromPatientPage();
    press("CanvasCita1");
    ASSERT_EQ(list().rowCount(), 2);
    // Looks the row up by key, so the test does not depend on how the list is sorted.
    list().selectRow(list().findRowByTag(QVariant(qint64(1))));
    typeKeys(&field("TextFieldCatalogoMedicamento"), QStringLiteral(" 500 mg"));

    press("Canvas108");
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Recetas);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nombre AS value FROM medicamentos WHERE id_medicamento = 1")),
              QStringLiteral("Amoxicilina 500 mg"));
    // The list is read while the prescriptions page is in front: its row has to be refreshed on
    // leaving, not at the next opening. Column 2 holds the name.
    EXPECT_EQ(list().cellText(list().findRowByTag(QVariant(qint64(1))), 2), QStringLiteral("Amoxicilina 500 mg"));

    press("CanvasCita1");
    SecondaryWindows::answerSearch(QStringLiteral("Nada"));
    press("Canvas113");
    // The result may arrive after the press has returned, so the list is polled instead of read
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().rowCount() == 0; }));
    press("Canvas108");
    press("CanvasCita1");
    // The list was left with no rows by the search for "Nada"; two rows show that opening the page
    // again drops the search.
    EXPECT_EQ(list().rowCount(), 2);
    EXPECT_EQ(total(), QStringLiteral("No. de medicamentos: 2"));
    EXPECT_EQ(list().cellText(list().findRowByTag(QVariant(qint64(1))), 2), QStringLiteral("Amoxicilina 500 mg"));
}

// "Buscar" stores what was typed into the drug shown before it searches. A search that lists the
// drug keeps it shown; one that leaves it out empties the page, which takes no typing until a
// drug is chosen.
TEST_F(CatalogoPageTest, ASearchThatLeavesTheShownDrugOutEmptiesThePage)
{
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("x"));
    storeDrug(QStringLiteral("Ibuprofeno"), QStringLiteral("y"));
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Catalogo);
    // The key is looked up by the directions, which stay "x" throughout, while the name grows in
    // every round.
    const qint64 shown = scalar(QStringLiteral("SELECT id_medicamento AS value FROM medicamentos WHERE prescripcion = 'x'")).toLongLong();
    const auto listed = [this] {
        QList<qint64> keys;
        for (int row = 0; row < list().rowCount(); ++row)
            keys << list().rowTag(row).toLongLong();
        return keys;
    };
    // "Amox" and "Ibup" both list one drug, so the row count cannot tell them apart; whether the
    // shown drug is among the rows does. "Nada" covers an empty result.
    const struct {
        const char* answer;
        bool keepsShown;
        int rows;
    } searches[] = {{"Amox", true, 1}, {"Ibup", false, 1}, {"Nada", false, 0}};
    for (const auto& search : searches) {
        // Lists both drugs again, so each round starts from two rows. None of the searches ends
        // with two, so the wait below cannot be satisfied by the old list.
        catalogue().CatalogoLista(QString());
        list().selectRow(list().findRowByTag(QVariant(shown)));
        QLineEdit& name = field("TextFieldCatalogoMedicamento");
        typeKeys(&name, QStringLiteral(" 500"));
        // Read back from the field because each round adds to the name stored by the last:
        // "Amoxicilina 500", then "Amoxicilina 500 500", and so on.
        const QString typed = name.text();

        SecondaryWindows::answerSearch(QLatin1String(search.answer));
        press("Canvas113");
        // The drugs a search finds may be read away from the window's thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list().rowCount() == search.rows && listed().contains(shown) == search.keepsShown; }))
            << search.answer;

        // Holds in all three rounds: the edit must be stored even when the search then leaves the
        // drug out.
        EXPECT_EQ(scalar(QStringLiteral("SELECT nombre AS value FROM medicamentos WHERE prescripcion = 'x'")), typed) << search.answer;
        EXPECT_EQ(name.text(), search.keepsShown ? typed : QString()) << search.answer;
        // With no drug loaded, typed text would belong to no row, so both fields are disabled
        // until a drug is selected.
        EXPECT_EQ(name.isEnabled(), search.keepsShown) << search.answer;
        EXPECT_EQ(field("TextFieldCatalogoPrescripcion").isEnabled(), search.keepsShown) << search.answer;
    }
    // A search that finds nothing is an ordinary result and brings up no message.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}
