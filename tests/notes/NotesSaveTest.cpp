/*
 * Checks that notes in table ne survive being shown, edited and saved through the notes page. Each
 * test stores rows directly, opens the page with openNotes, acts on its controls, then reads the
 * row back with storedNote, so the database is the reference and not the page. Saves are triggered
 * by the pointer entering the list, the Canvas77 icon, a direct NotasGuardar call or an arrow key.
 * Rows come newest first, and opening the page shows row 0, so selectRow(1) means the older of two
 * notes.
 */
#include "NotesTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "notes/NoteColumns.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QLabel>
#include <QTest>

namespace {

// Walks the columns of `before` only, so a column found only in `after` goes unreported. Nullness
// is compared separately, so a NULL that became empty text counts as a change whatever variant
// equality says. If the row has vanished, `after` is empty and the columns that held a value are
// listed.
QStringList changedColumns(const QMap<QString, QVariant>& before, const QMap<QString, QVariant>& after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (after.value(it.key()) != it.value() || after.value(it.key()).isNull() != it.value().isNull())
            changed << it.key();
    }
    return changed;
}

const QString Locked = QStringLiteral("GUARDADO BLOQUEADO");

} // namespace

// The parameter is the specialty given to openNotes; it also picks the field map, which differs
// only for 3.
class NotesSaveTest : public NotesTest, public ::testing::WithParamInterface<int> {};

// Every column shows in its control as stored, and showing then saving (the icon and the
// pointer entering the list) writes back nothing that differs, NULLs included.
TEST_P(NotesSaveTest, ShowingAndSavingLeavesEveryColumnAsStored)
{
    const int specialty = GetParam();
    QMap<QString, QVariant> values;
    // Each value carries its own column name, so two swapped controls would show up. The leading
    // space, the accent and the trailing newline reveal any trimming or encoding loss.
    for (const auto& [column, control] : NoteColumns::fieldMap(specialty == 3))
        values[QLatin1String(column)] = QStringLiteral(" %1 válido\n").arg(QLatin1String(column));
    // These assignments come after the loop because they must replace its generic text. ne_imc
    // holds words that no calculation from 70 and 170 could give, so recalculating it on show or
    // save would be reported as a change.
    values[QStringLiteral("ne_peso")] = QStringLiteral("70");
    values[QStringLiteral("ne_talla")] = QStringLiteral("170");
    values[QStringLiteral("ne_imc")] = QStringLiteral("escrito a mano");
    values[QStringLiteral("ne_embarazo")] = QStringLiteral("Si");
    values[QStringLiteral("doc1n")] = QStringLiteral("estudio.pdf");
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"), values);
    storeNote(2, 2, QStringLiteral("2026-03-14 10:00:00")); // NULL in every other column
    // Both snapshots are taken before the page opens, so a write caused by merely showing a note
    // is caught too.
    const QMap<QString, QVariant> before = storedNote(1);
    const QMap<QString, QVariant> beforeEmpty = storedNote(2);

    openNotes(specialty);
    for (const auto& [column, control] : NoteColumns::fieldMap(specialty == 3))
        EXPECT_EQ(shown(QLatin1String(control)), values[QLatin1String(column)].toString()) << column;
    EXPECT_EQ(find<SegmentedControl>(QStringLiteral("SegmentedControlNEEmbarazo"))->selectedIndex(), 0);
    EXPECT_EQ(shown(QStringLiteral("ne_doc_name1")), QStringLiteral("estudio.pdf"));
    // Two ways of saving run in a row on the same unedited note; neither may alter it.
    page().ListboxNotas_MouseEnter();
    QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas77")), Qt::LeftButton);
    EXPECT_EQ(changedColumns(before, storedNote(1)), QStringList());

    // Note 2 has NULL in its optional columns, so this half proves that empty controls are not
    // written back as empty text.
    list().selectRow(1);
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QStringLiteral("2"));
    page().ListboxNotas_MouseEnter();
    page().NotasGuardar();
    EXPECT_EQ(changedColumns(beforeEmpty, storedNote(2)), QStringList());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// 1 and 2 share one field map and 3 uses the other, so both maps are covered.
INSTANTIATE_TEST_SUITE_P(GeneralAndPaediatrics, NotesSaveTest, ::testing::Values(1, 2, 3));

TEST_F(NotesTest, FirstDiagnosisFollowsTheSpecialty)
{
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"), {{QStringLiteral("ne_dx_uno"), QStringLiteral("Otitis")}});
    for (const auto& [specialty, shownIn, ignored] :
         {std::tuple{1, "ne_dx1", "ne_dx6"}, std::tuple{3, "ne_dx6", "ne_dx1"}}) {
        // The previous pass left "Rinitis 1" in the column, so the starting value is restored
        // before the page opens again.
        execute(QStringLiteral("UPDATE ne SET ne_dx_uno='Otitis'"));
        openNotes(specialty);
        EXPECT_EQ(shown(QLatin1String(shownIn)), QStringLiteral("Otitis")) << specialty;
        // Text in the control that the specialty does not use must not reach ne_dx_uno, even
        // though both controls are filled at the moment of saving.
        type(QLatin1String(ignored), QStringLiteral("ignorado"));
        type(QLatin1String(shownIn), QStringLiteral("Rinitis %1").arg(specialty));
        page().NotasGuardar();
        EXPECT_EQ(storedNote(1)[QStringLiteral("ne_dx_uno")].toString(), QStringLiteral("Rinitis %1").arg(specialty));
        // The two controls swap roles in the next pass, so the leftover text is cleared first.
        type(QLatin1String(ignored), QString());
    }
}

// The user edits the note shown, moves into the list and picks another: the edits are stored
// before the other note loads, the list keeps its rows, and the pick shows the other note.
TEST_F(NotesTest, EnteringTheListStoresTheEditsBeforeAnotherNoteLoads)
{
    storeNote(1, 1, QStringLiteral("2026-03-10 10:00:00"), {{QStringLiteral("ne_psoap"), QStringLiteral("antes")}});
    storeNote(2, 2, QStringLiteral("2026-03-14 10:00:00"), {{QStringLiteral("ne_psoap"), QStringLiteral("otra")}});
    openNotes(1);
    // Note 1 is the older one here and therefore sits in row 1.
    list().selectRow(1);
    type(QStringLiteral("ne_nota_medica"), QStringLiteral("editada"));
    type(QStringLiteral("nep_pt"), QStringLiteral("12"));
    page().ListboxNotas_MouseEnter();
    EXPECT_EQ(storedNote(1)[QStringLiteral("ne_psoap")].toString(), QStringLiteral("editada"));
    EXPECT_EQ(storedNote(1)[QStringLiteral("nep_pt")].toString(), QStringLiteral("12"));
    // nep_pc was never typed in, so saving its neighbour nep_pt must leave it NULL.
    EXPECT_TRUE(storedNote(1)[QStringLiteral("nep_pc")].isNull());
    EXPECT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().selectedRow(), 1);
    list().selectRow(0);
    EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), QStringLiteral("otra"));
    EXPECT_EQ(panel().state().Lista1, 0);
    // The page's date is the printout's, never the stored creation date.
    EXPECT_EQ(storedNote(2)[QStringLiteral("ne_fecha")].toString(), QStringLiteral("2026-03-14 10:00:00"));
}

TEST_F(NotesTest, LockLabelFollowsTheAgeOfTheNote)
{
    // The expected label does not simply grow with age: 5 h and 27 h give the locked text, while
    // 40 min and 48 h 20 min give none. In these four cases it appears exactly when whole hours
    // remain after the full days are taken off, 5 and 3 against 0 and 0.
    const struct {
        QDateTime created;
        QString label;
    } cases[] = {
        {pinnedNow().addDays(-2).addSecs(-20 * 60), QString()},
        {pinnedNow().addSecs(-5 * 3600), Locked},
        {pinnedNow().addDays(-1).addSecs(-3 * 3600), Locked},
        {pinnedNow().addSecs(-40 * 60), QString()},
    };
    // The page opens before any note exists; each case then adds one and refills the list through
    // NotasLista.
    openNotes(1);
    auto* label = find<QLabel>(QStringLiteral("PacienteFolio3"));
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        storeNote(id, id, c.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        page().NotasLista(QString::number(PatientId), QString());
        // Rows are ordered by date, so a new note can land anywhere; its tag, the note id, finds
        // it.
        list().selectRow(list().findRowByTag(QVariant(qint64(id))));
        type(QStringLiteral("ne_motivo"), QStringLiteral("motivo %1").arg(id));
        // The marker text shows that saving itself set the label, since an expected empty label
        // could otherwise have been empty all along.
        label->setText(QStringLiteral("antes"));
        page().ListboxNotas_MouseEnter();
        EXPECT_EQ(label->text(), c.label) << id;
        // The edit is stored in the locked cases too: the label does not stop this save.
        EXPECT_EQ(storedNote(id)[QStringLiteral("ne_motivo")].toString(), QStringLiteral("motivo %1").arg(id));
    }
    // A date that is no date keeps the label's text; the note is still saved.
    ++id;
    storeNote(id, id, QStringLiteral("no es fecha"));
    page().NotasLista(QString::number(PatientId), QString());
    list().selectRow(list().findRowByTag(QVariant(qint64(id))));
    type(QStringLiteral("ne_motivo"), QStringLiteral("sin fecha"));
    label->setText(QStringLiteral("antes"));
    page().NotasGuardar();
    EXPECT_EQ(label->text(), QStringLiteral("antes"));
    EXPECT_EQ(storedNote(id)[QStringLiteral("ne_motivo")].toString(), QStringLiteral("sin fecha"));
}

TEST_F(NotesTest, AFailedSaveIsReportedAndTriedAgain)
{
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openNotes(1);
    // The trigger makes every UPDATE on ne fail with a known message, while storing and reading
    // rows still work.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ne BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    type(QStringLiteral("ne_nota_medica"), QStringLiteral("importante"));
    page().ListboxNotas_MouseEnter();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: disco lleno")});
    EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), QStringLiteral("importante"));
    EXPECT_EQ(list().selectedRow(), 0);
    // "Guardar" says so too and shows nothing of the stored row over what was typed.
    QTest::mousePress(find<QWidget>(QStringLiteral("Canvas77")), Qt::LeftButton);
    // One message per failed attempt, so the second try really ran and was not skipped as already
    // done.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(2, QStringLiteral("Error: disco lleno")));
    EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), QStringLiteral("importante"));
    execute(QStringLiteral("DROP TRIGGER refuse"));
    // Nothing is retyped here: the text kept in the control must still count as unsaved after two
    // failures.
    page().ListboxNotas_MouseEnter();
    EXPECT_EQ(storedNote(1)[QStringLiteral("ne_psoap")].toString(), QStringLiteral("importante"));
}

TEST_F(NotesTest, ANoteDeletedSinceTheListWasFilledLeavesTheClearedPage)
{
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"), {{QStringLiteral("ne_motivo"), QStringLiteral("x")}});
    storeNote(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    openNotes(1);
    // The row is removed behind the page's back, so the list still offers note 2 in row 1.
    execute(QStringLiteral("DELETE FROM ne WHERE ne_ID=2"));
    list().selectRow(1);
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QString());
    EXPECT_EQ(shown(QStringLiteral("ne_motivo")), QString());
    // Saving from the cleared page must neither recreate the deleted note nor raise a message.
    page().ListboxNotas_MouseEnter();
    EXPECT_TRUE(storedNote(2).isEmpty());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(NotesTest, AnArrowKeyInTheListStoresTheNoteBeforeAnotherLoads)
{
    storeNote(1, 1, QStringLiteral("2026-03-10 10:00:00"), {{QStringLiteral("ne_psoap"), QStringLiteral("antes")}});
    storeNote(2, 2, QStringLiteral("2026-03-14 10:00:00"), {{QStringLiteral("ne_psoap"), QStringLiteral("otra")}});
    openNotes(1);
    list().selectRow(1);
    typeKeys(page().findChild<QWidget*>(QStringLiteral("ne_nota_medica")), QStringLiteral("editada "));
    // Where the keys land in the existing "antes" depends on the cursor, so the resulting text is
    // read back and used as the expected value.
    const QString typed = shown(QStringLiteral("ne_nota_medica"));
    ASSERT_TRUE(typed.contains(QStringLiteral("editada")));

    // Up moves from row 1 to row 0 without the pointer ever entering the list, so the key itself
    // must trigger the save before note 2 replaces the text.
    pressKey(list(), Qt::Key_Up);

    EXPECT_EQ(storedNote(1)[QStringLiteral("ne_psoap")].toString(), typed);
    EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), QStringLiteral("otra"));
}
