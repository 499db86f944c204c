/*
 * Exercises the clinical-history page from the stored paciente row to its controls and back. The
 * tests fill the row by SQL, open the page under a specialty, read or edit controls by name, save,
 * and compare storedRow() snapshots taken before and after. Values must be stored before
 * openHistory, and a snapshot must be taken before the save it judges. The round-trip tests take
 * their pairs from HistoryColumns, while the rename and edit tests spell out names of their own,
 * so a wrong entry in that table would show there.
 */
#include "HistoryTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/AttachmentSlots.h"
#include "history/HistoryColumns.h"
#include "widgets/SegmentedControl.h"

#include <QLineEdit>

namespace {

// Specialties 6, 0 and 7 get an empty list. In the round trip their display loop then checks
// nothing, and only the comparison of the row before and after saving counts.
QList<const QList<HistoryColumns::Pair>*> groupsOf(int specialty)
{
    if (specialty == 1 || specialty == 4 || specialty == 5)
        return {&HistoryColumns::familyAndHabits(), &HistoryColumns::adultHistory(), &HistoryColumns::vitalsToTreatment()};
    if (specialty == 2)
        return {&HistoryColumns::ophthalmology(), &HistoryColumns::vitalsToTreatment()};
    if (specialty == 3)
        return {&HistoryColumns::paediatrics()};
    return {};
}

// Walks the keys of `before`, so a column present only in `after` would go unreported. QMap
// iterates by key, which makes the result sorted by column name.
QStringList changedColumns(const QMap<QString, QVariant>& before, const QMap<QString, QVariant>& after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        // Nullness is compared apart from the value, so that a NULL which comes back as an empty
        // text counts as a change.
        if (after.value(it.key()) != it.value() || after.value(it.key()).isNull() != it.value().isNull())
            changed << it.key();
    }
    return changed;
}

} // namespace

class HistoryRoundTripTest : public HistoryTest, public ::testing::WithParamInterface<int> {};

// Every control of the specialty shows its column as stored, and saving what was shown writes
// nothing back that differs: not a NULL, not a text longer than its box, not a stray blank.
TEST_P(HistoryRoundTripTest, ShowingAndSavingLeavesEveryColumnAsStored)
{
    const int specialty = GetParam();
    const QMap<QString, QString> values = everyHistoryValue();
    storeValues(values);
    const QMap<QString, QVariant> before = storedRow();

    openHistory(specialty);
    for (const auto* group : groupsOf(specialty)) {
        for (const auto& [column, control] : *group) {
            // "1200" is shown as "120", yet the comparison after saving still requires "1200" in
            // the row: the shortened display must not be written back.
            const QString expected = QLatin1String(column) == QStringLiteral("hc_ta")
                                         ? values[QLatin1String(column)].left(3) // the box takes three characters
                                         : values[QLatin1String(column)];
            EXPECT_EQ(shown(QLatin1String(control)), expected) << column;
        }
    }
    page().PacientesGuardarHC();
    // The second save starts from whatever state the first one left and must leave the row alone
    // as well.
    page().PacientesGuardarHC();

    EXPECT_EQ(changedColumns(before, storedRow()), QStringList());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_P(HistoryRoundTripTest, APatientWithoutHistoryKeepsItsNullColumns)
{
    const QMap<QString, QVariant> before = storedRow();
    openHistory(GetParam());
    page().PacientesGuardarHC();
    EXPECT_EQ(changedColumns(before, storedRow()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EverySpecialty, HistoryRoundTripTest, ::testing::Values(1, 2, 3, 4, 5, 6, 0, 7));

// Which column a control reaches is the same for display and save; these pairs have different
// names on each side, so a mix-up would show.
TEST_F(HistoryTest, RenamedColumnsReachTheirOwnControls)
{
    const struct {
        int specialty;
        const char* column;
        const char* control;
    } pairs[] = {
        {1, "hf_familiares", "hc_ahf(0)"},        {2, "hf_familiares", "hc_ahf(1)"},
        {1, "hc_civil", "hc_ec"},                 {4, "hc_genital", "hc_gential"},
        {5, "hc_edadestiamda", "hc_edadestimada"}, {1, "hc_infertilidadtx", "hc_inf_tratamiento"},
        {1, "hcps_cannabis_ocasional", "hc_cannabis_esp"}, {2, "hc_laboratorio", "hc_exa_lab"},
        {2, "hc_exploracion", "hc_ef"},           {2, "hc_dx_cinco", "hc_dx5"},
        {3, "hcp_qquirurgicos", "hcp_qquirurgicos"},
    };
    for (const auto& pair : pairs) {
        // A column name cannot be a bound parameter, so it is spliced in as a quoted identifier.
        // The value has to be in the row before openHistory, which puts it on the page.
        execute(QStringLiteral("UPDATE paciente SET \"%1\"='mostrado' WHERE paciente_ID=7").arg(QLatin1String(pair.column)));
        openHistory(pair.specialty);
        EXPECT_EQ(shown(QLatin1String(pair.control)), QStringLiteral("mostrado")) << pair.column;
        // Back to NULL, so that "mostrado" in the next round can only come from that round's own
        // column. hf_familiares, for one, is tried under two specialties with a different control
        // each time.
        execute(QStringLiteral("UPDATE paciente SET \"%1\"=NULL WHERE paciente_ID=7").arg(QLatin1String(pair.column)));
    }
}

// One edit per field group reaches exactly its own column.
TEST_F(HistoryTest, AnEditChangesOnlyItsColumn)
{
    const struct {
        int specialty;
        QStringList controls;
        QStringList columns;
    } cases[] = {
        {1, {"hc_otros", "hc_pa", "hc_tx"}, {"hc_otros", "hc_padecimiento", "hc_tratamiento"}},
        {4, {"hc_disme", "hc_temp"}, {"hc_dismenorrea", "hc_temp"}},
        {2, {"hc_ofta_av1", "hc_dx1"}, {"hc_dx_uno", "hc_ofta_av1"}},
        {3, {"hcp_observaciones", "hcp_exfta"}, {"hcp_exfta", "hcp_observaciones"}},
        {6, {"hc_tx", "hcp_exfta"}, {}},
    };
    storeValues(everyHistoryValue());
    for (const auto& edit : cases) {
        openHistory(edit.specialty);
        // Read anew in each round because edits pile up in the one row: after the first case
        // hc_padecimiento keeps "editado", and against a snapshot from before the loop it would be
        // listed again in later cases.
        const QMap<QString, QVariant> before = storedRow();
        for (const QString& control : edit.controls)
            type(control, QStringLiteral("editado"));
        page().PacientesGuardarHC();
        QStringList expected = edit.columns;
        // changedColumns answers in key order, so sorting lets the table name its columns in any
        // order.
        expected.sort();
        EXPECT_EQ(changedColumns(before, storedRow()), expected) << "specialty " << edit.specialty;
        for (const QString& column : edit.columns)
            EXPECT_EQ(storedRow()[column].toString(), QStringLiteral("editado"));
    }
}

TEST_F(HistoryTest, ClearingEmptiesTheSpecialtysControlsAndSavesNothing)
{
    storeValues(everyHistoryValue());
    execute(QStringLiteral("UPDATE paciente SET doc1n='informe.pdf' WHERE paciente_ID=7"));
    for (int specialty : {1, 2, 3}) {
        openHistory(specialty);
        // The row is still full in each round, since the round before cleared only the page and
        // its save must have changed nothing.
        const QMap<QString, QVariant> before = storedRow();
        page().PacientesLimpiar();
        // Clearing a page that is already empty must work too and leave it empty.
        page().PacientesLimpiar();
        for (const auto* group : groupsOf(specialty)) {
            for (const auto& [column, control] : *group)
                EXPECT_EQ(shown(QLatin1String(control)), QString()) << control << " specialty " << specialty;
        }
        for (auto* selector : page().findChildren<SegmentedControl*>()) {
            // Selectors are examined only under specialty 1, and there SegmentedControl1 is
            // exempt. The others must report -1, meaning no segment is selected.
            if (specialty != 1 || selector->objectName() == QStringLiteral("SegmentedControl1"))
                continue;
            EXPECT_EQ(selector->selectedIndex(), -1) << selector->objectName().toStdString();
        }
        if (specialty != 3) {
            // Attachment slots count from 1 in the control names, hence the inclusive upper bound.
            for (int slot = 1; slot <= AttachmentSlots::Count; ++slot) {
                EXPECT_TRUE(page().findChild<AttachmentCanvas*>(QStringLiteral("hc_doc_%1").arg(slot))->backdrop().isNull());
                EXPECT_EQ(shown(QStringLiteral("hc_doc_name%1").arg(slot)), QString());
            }
        }
        // Nothing of the cleared page reaches the row.
        page().PacientesGuardarHC();
        EXPECT_EQ(changedColumns(before, storedRow()), QStringList()) << "specialty " << specialty;
    }
}

TEST_F(HistoryTest, AKeyWithoutARowChangesNothingAndWritesNothing)
{
    storeValues(everyHistoryValue());
    openHistory(1);
    type(QStringLiteral("hc_pa"), QStringLiteral("escrito"));
    // The typed text is still unsaved when the current key moves to 999, which has no row. Showing
    // that key must leave the text standing, and saving must neither insert a row, so the count
    // stays 1, nor raise a message.
    Variables::mCurrentPacienteID = QStringLiteral("999");
    page().PacientesMostrarHC(QStringLiteral("999"));
    EXPECT_EQ(shown(QStringLiteral("hc_pa")), QStringLiteral("escrito"));
    page().PacientesGuardarHC();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM paciente")), QStringLiteral("1"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(HistoryTest, AFailedUpdateIsReportedOnceAndKeepsWhatWasTyped)
{
    openHistory(1);
    // The trigger aborts every UPDATE of the table with the text "locked", while reading still
    // works. It is created after the page is open, so that only the save meets it.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON paciente BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    type(QStringLiteral("hc_tx"), QStringLiteral("reposo"));
    page().PacientesGuardarHC();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    EXPECT_EQ(shown(QStringLiteral("hc_tx")), QStringLiteral("reposo"));

    // Once the database takes it again, the same text is still pending and is stored.
    execute(QStringLiteral("DROP TRIGGER refuse"));
    // Nothing is typed again before this save, so the text can reach the row only if the failed
    // save left it marked as unsaved.
    page().PacientesGuardarHC();
    EXPECT_EQ(scalar(QStringLiteral("SELECT hc_tratamiento AS value FROM paciente")), QStringLiteral("reposo"));
}
