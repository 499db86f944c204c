/*
 * Checks the list of the notes page against a few stored notes: which rows appear, in what order,
 * with which texts and count, and which note the page shows once opened. The fixture stores three
 * notes of the patient under test and one of another patient before each test, so the expected
 * keys can be read off those four rows. The tests open the page first and then call its list or
 * key methods directly, comparing widgets, page state and, after hostile searches, the table
 * itself. Tests that need an empty or failing table change it with SQL.
 */
#include "NotesTest.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/PageIndex.h"
#include "widgets/RecordList.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Shown in the count label when the patient has no notes at all; NoMatch is for a search that
// finds none.
const QString NoNotes = QStringLiteral("No se ha creado ningúna Nota Evolución.");
const QString NoMatch = QStringLiteral("Ninguna nota coincide con la búsqueda.");

} // namespace

// Each storeNote call gives the key in the table first and the number within the patient second,
// so note 4 can be number 1 of its own patient.
class NotesListTest : public NotesTest {
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the notes would be stored on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // Notes 1 and 2 share their date to the second, so only the per-patient number can put 2
        // before 1.
        storeNote(1, 1, QStringLiteral("2024-03-05 09:00:00"),
                  {{QStringLiteral("ne_motivo"), QStringLiteral("Control prenatal")},
                   {QStringLiteral("ne_dx_uno"), QStringLiteral("Embarazo normal")},
                   {QStringLiteral("ne_trimestre"), QStringLiteral("Segundo Trimestre")}});
        storeNote(2, 2, QStringLiteral("2024-03-05 09:00:00"),
                  {{QStringLiteral("ne_motivo"), QStringLiteral("Dolor 50% 'agudo'")},
                   {QStringLiteral("ne_dx_cinco"), QStringLiteral("Cefalea tensional")}});
        storeNote(3, 3, QStringLiteral("2025-11-20 17:45:10"),
                  {{QStringLiteral("ne_motivo"), QStringLiteral("control anual")},
                   {QStringLiteral("ne_dx_dos"), QStringLiteral("Hipertensión")}});
        // This is the newest note and its reason matches "Control", so a list that ignored the
        // patient would start with key 4.
        storeNote(4, 1, QStringLiteral("2026-01-01 08:00:00"), {{QStringLiteral("ne_motivo"), QStringLiteral("Control")}},
                  8); // another patient's
    }
};

// Newest first, ties by the per-patient number, numbered from 1; the search matches the start
// of the date, reason, any diagnosis or the trimester, and typed quotes or SQL stay text.
TEST_F(NotesListTest, ListOrderNumberingSearchAndCounts)
{
    // The keys stand in display order, so comparing them checks the sorting as well as the
    // matches.
    const struct {
        QString search;
        QList<qint64> keys;
    } cases[] = {
        {QString(), {3, 2, 1}},
        {QStringLiteral("Control"), {3, 1}}, // "control anual": ASCII letters match in any case
        {QStringLiteral("trol"), {}},        // the middle of a field finds nothing
        {QStringLiteral("2024-03"), {2, 1}},
        {QStringLiteral("2024-03-05"), {2, 1}},
        {QStringLiteral("Cefa"), {2}},       // fifth diagnosis
        {QStringLiteral("Segundo"), {1}},    // trimester
        {QStringLiteral("Hiper"), {3}},
        {QStringLiteral("Dolor 50% 'a"), {2}},
        {QStringLiteral("' OR 1=1 --"), {}},
        {QStringLiteral("x'); DELETE FROM ne; --"), {}},
    };
    openNotes(1);
    for (const auto& c : cases) {
        page().NotasLista(QString::number(PatientId), c.search);
        EXPECT_EQ(listedKeys(), c.keys) << c.search.toStdString();
        EXPECT_EQ(list().selectedRow(), -1);
        // Column 1 numbers the rows of the current result, not the notes: after "Hiper", note 3
        // sits in row 0 and reads 1.
        for (int row = 0; row < list().rowCount(); ++row)
            EXPECT_EQ(list().cellText(row, 1), QString::number(row + 1));
        EXPECT_EQ(find<QLabel>(QStringLiteral("TotalNotas"))->text(),
                  c.keys.isEmpty() ? NoMatch : QStringLiteral("No. de Notas Evolución: %1").arg(c.keys.size()));
        EXPECT_EQ(panel().Canvas20().backdrop().isNull(), !c.keys.isEmpty());
    }
    // Three notes plus the other patient's make 4, so the DELETE typed as a search did not run.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM ne")), QStringLiteral("4"));
}

// Row 0 is note 3 and row 2 is note 1. Note 3 has only a second diagnosis, which must stay in
// column 5 and leave column 4 empty.
TEST_F(NotesListTest, RowsShowDateReasonAndDiagnoses)
{
    openNotes(1);
    page().NotasLista(QString::number(PatientId), QString());
    EXPECT_EQ(list().cellText(0, 2), QStringLiteral("20 nov 2025"));
    EXPECT_EQ(list().cellText(0, 3), QStringLiteral("control anual"));
    EXPECT_EQ(list().cellText(0, 4), QString());
    EXPECT_EQ(list().cellText(0, 5), QStringLiteral("Hipertensión"));
    EXPECT_EQ(list().cellText(2, 4), QStringLiteral("Embarazo normal"));
}

TEST_F(NotesListTest, AFailedSearchLeavesTheListAsItWas)
{
    openNotes(1);
    const QString count = find<QLabel>(QStringLiteral("TotalNotas"))->text();
    // Renaming the table after the page is open makes only the next query fail. A working search
    // for "Control" would list 3 and 1, so three keys prove the rows were kept.
    execute(QStringLiteral("ALTER TABLE ne RENAME TO ne_aparte"));
    page().NotasLista(QString::number(PatientId), QStringLiteral("Control"));
    EXPECT_EQ(listedKeys(), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalNotas"))->text(), count);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    execute(QStringLiteral("ALTER TABLE ne_aparte RENAME TO ne"));
}

// Every label that leads to the notes lists them and shows the newest, enabled.
TEST_F(NotesListTest, OpeningFromEachLabelShowsTheNewestNote)
{
    for (int from : {int(PageIndex::Pacientes), int(PageIndex::HistoriaClinica), int(PageIndex::Notas),
                     int(PageIndex::Recetas), int(PageIndex::Imagenes)}) {
        openNotes(1, from);
        EXPECT_EQ(listedKeys(), (QList<qint64>{3, 2, 1})) << from;
        EXPECT_EQ(list().selectedRow(), 0) << from;
        EXPECT_EQ(shown(QStringLiteral("ne_id")), QStringLiteral("3")) << from;
        EXPECT_EQ(shown(QStringLiteral("ne_motivo")), QStringLiteral("control anual")) << from;
        EXPECT_EQ(panel().state().mCurrentNotaID, QStringLiteral("3"));
        // Only the day of the note's 2025-11-20 17:45:10 is kept here.
        EXPECT_EQ(Variables::ne_creacion, QStringLiteral("2025-11-20"));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("ne_nota_medica"))->isEnabled()) << from;
        EXPECT_TRUE(find<QWidget>(QStringLiteral("CocoaControlNotas"))->isVisible()) << from;
    }
}

TEST_F(NotesListTest, APatientWithoutNotesOpensOnAnEmptyDisabledPage)
{
    // The other patient's note stays in the table, so the page must come up empty because of the
    // patient, not because the table is.
    execute(QStringLiteral("DELETE FROM ne WHERE paciente_ID=?"), {PatientId});
    openNotes(4);
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("TotalNotas"))->text(), NoNotes);
    // Equal cache keys mean the same picture data, so no pixels need comparing.
    EXPECT_EQ(panel().Canvas20().backdrop().cacheKey(), Pictures::BGEXIST2().cacheKey());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("ne_nota_medica"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("CocoaControlNotas"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("nep_motivo"))->isEnabled()); // no field takes typing without a note
}

// The key follows the whole table, where 4 is the highest, and gives 5; the number follows this
// patient's three notes and gives 4. With the table emptied both start again at 1.
TEST_F(NotesListTest, NextKeysCountPerPatient)
{
    openNotes(1);
    page().NotasID();
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QStringLiteral("5"));
    EXPECT_EQ(page().neIDn(), QStringLiteral("4"));
    execute(QStringLiteral("DELETE FROM ne"));
    page().NotasID();
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QStringLiteral("1"));
    EXPECT_EQ(page().neIDn(), QStringLiteral("1"));
}
