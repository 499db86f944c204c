/*
 * Checks the "Si"/"No" switches that keep a patient's pregnancy record, on the clinical history
 * and on the progress note. A test opens a page, types a FUR, clicks a segment, and then compares
 * three things that have to agree: the page's fields, the segment selected and the rows in the
 * embarazo table. Messages accumulate for the whole test, so the loops compare only those added
 * since a remembered count. Refused answers and failed writes must leave the switch showing what
 * the record holds.
 */
#include "PregnancyTest.h"

#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "widgets/IconButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

const QString FurMessage = QStringLiteral("Antes de continuar ingresa la fecha de la última menstruación.");

// The names by which one page's switch and fields are reached, so that the same steps can run on
// both pages.
struct SwitchPage {
    const char* name;
    int page;
    const char* selector;
    const char* prefix; // of the page's pregnancy fields
};
// Tests also pick a page by position: 0 is the clinical history, 1 the progress note, so the order
// matters.
const SwitchPage Pages[] = {
    {"clinical history", PageIndex::HistoriaClinica, "SegmentedControlHCEmbarazo", "hc_"},
    {"progress note", PageIndex::Notas, "SegmentedControlNEEmbarazo", "ne_"},
};

class PregnancySwitchTest : public PregnancyTest {
protected:
    void open(const SwitchPage& page)
    {
        openPage(page.page);
        // On the notes page the switch is tried on a note made for the purpose.
        if (page.page == PageIndex::Notas)
            newNote();
    }
    QString field(const SwitchPage& page, const char* name) { return shown(QLatin1String(page.prefix) + QLatin1String(name)); }
    void typeFur(const SwitchPage& page, const QString& text) { type(QLatin1String(page.prefix) + QStringLiteral("fur"), text); }
    void click(const SwitchPage& page, int segment) { clickSegment(QLatin1String(page.selector), segment); }
    int selected(const SwitchPage& page) { return selectedSegment(QLatin1String(page.selector)); }
    // The three dating fields joined, so that an empty result means that all three are empty. The
    // FUR and the answer are left out, since they can outlive the dating.
    QString datingShown(const SwitchPage& page)
    {
        return field(page, "gestacion") + field(page, "edadestimada") + field(page, "trimestre");
    }
};

// Each switch takes the one record of the patient through its states on a fresh database.
TEST_F(PregnancySwitchTest, TheSwitchesKeepThePatientsOnePregnancyRecord)
{
    const QString fur = daysBeforeToday(20);
    for (const SwitchPage& page : Pages) {
        SCOPED_TRACE(page.name);
        execute(QStringLiteral("DELETE FROM embarazo"));
        // The end of this loop moves the clock five days on, so the second page needs it set back.
        clock().setNow(pinnedNow());
        open(page);
        const qsizetype before = scriptedDialogs().messages().size();

        // "Si" without a FUR: the message, and a record holding only the patient.
        click(page, 0);
        EXPECT_EQ(scriptedDialogs().messages().mid(before), QStringList{FurMessage});
        EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("null|null|null|null")});
        // The refused "Si" does not stay selected: the page holds no answer yet.
        EXPECT_EQ(selected(page), -1);
        EXPECT_EQ(field(page, "embarazo"), QString());

        typeFur(page, fur);
        click(page, 0);
        EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("Si|%1|Primer Trimestre|2026-03-15").arg(fur)});
        EXPECT_EQ(field(page, "embarazo"), QStringLiteral("Si"));
        EXPECT_EQ(field(page, "gestacion"), QStringLiteral("2 semanas y 6 días"));
        EXPECT_EQ(selected(page), 0);

        click(page, 1);
        // "No" empties the FUR in the record and keeps the trimester; on the page it is the other
        // way round, the dating going and the typed FUR staying.
        EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("No||Primer Trimestre|2026-03-15")});
        EXPECT_EQ(datingShown(page), QString());
        EXPECT_EQ(field(page, "fur"), fur);
        EXPECT_EQ(field(page, "embarazo"), QStringLiteral("No"));
        EXPECT_EQ(selected(page), 1);

        // "Si" again on a later day moves the chart's start to that day.
        clock().setNow(pinnedNow().addDays(5));
        // The FUR still on the page is enough to date again, so no second message appears, and the
        // record gets it back.
        click(page, 0);
        EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("Si|%1|Primer Trimestre|2026-03-20").arg(fur)});
        EXPECT_EQ(scriptedDialogs().messages().mid(before), QStringList{FurMessage});
    }
}

TEST_F(PregnancySwitchTest, NoForAPatientWithoutARecordCreatesItEnded)
{
    for (const SwitchPage& page : Pages) {
        SCOPED_TRACE(page.name);
        execute(QStringLiteral("DELETE FROM embarazo"));
        open(page);
        click(page, 1);
        // The new row has an empty FUR but NULL for trimester and start, unlike the row a refused
        // "Si" creates, where all four are NULL.
        EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("No||null|null")});
        EXPECT_EQ(field(page, "embarazo"), QStringLiteral("No"));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A FUR that names no day, or a year of fewer than four digits, would date against nothing or
// against the year 24: "Si" refuses it and the record keeps its state.
TEST_F(PregnancySwitchTest, SiRefusesAFurThatNamesNoDay)
{
    const QString fur = daysBeforeToday(30);
    // The start date is far from the pinned day, so a "Si" wrongly accepted would show in the row
    // as a changed date.
    execute(QStringLiteral("INSERT INTO embarazo (paciente_id, embarazo, fur, trimestre, reporte_fecha_inicial) "
                           "VALUES (?, 'No', '', 'Primer Trimestre', '2025-01-01')"),
            {PatientId});
    for (const SwitchPage& page : Pages) {
        SCOPED_TRACE(page.name);
        open(page);
        // Each text fails on its own ground: nothing typed, no digits, a zero day or month, or a
        // two-digit year.
        for (const char* typed : {"", "-", "0/0/0", "15/03/26", "ab/cd/efgh", "0/3/2026", "15/0/2026"}) {
            SCOPED_TRACE(typed);
            const qsizetype before = scriptedDialogs().messages().size();
            typeFur(page, QLatin1String(typed));
            click(page, 0);
            EXPECT_EQ(scriptedDialogs().messages().mid(before), QStringList{FurMessage});
            EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("No||Primer Trimestre|2025-01-01")});
            // The switch shows the answer the page holds, the record's.
            EXPECT_EQ(field(page, "embarazo"), QStringLiteral("No"));
            EXPECT_EQ(selected(page), 1);
        }
    }
}

TEST_F(PregnancySwitchTest, OfSeveralRecordsOnlyTheFirstIsReadAndWritten)
{
    // The higher key goes in first, so "first" is shown to mean the lowest embarazo_id and not the
    // order of insertion. Row 3 is updated, 100 days falling in the second trimester, and row 5
    // keeps its bare "Si".
    execute(QStringLiteral("INSERT INTO embarazo (embarazo_id, paciente_id, embarazo) VALUES (5, ?, 'Si'), (3, ?, 'No')"),
            {PatientId, PatientId});
    open(Pages[0]);
    typeFur(Pages[0], daysBeforeToday(100));
    click(Pages[0], 0);
    EXPECT_EQ(pregnancyRows(), (QStringList{QStringLiteral("Si|%1|Segundo Trimestre|2026-03-15").arg(daysBeforeToday(100)),
                                            QStringLiteral("Si|null|null|null")}));
    EXPECT_EQ(field(Pages[0], "embarazo"), QStringLiteral("Si"));
}

TEST_F(PregnancySwitchTest, WithoutAPatientTheSwitchWritesNothing)
{
    openPage(PageIndex::HistoriaClinica);
    type(QStringLiteral("hc_fur"), daysBeforeToday(20));
    // Cleared only after the page is open and a valid FUR typed, so the missing patient is the one
    // reason left for writing nothing.
    Variables::mCurrentPacienteID.clear();
    clickSegment(QStringLiteral("SegmentedControlHCEmbarazo"), 0);
    clickSegment(QStringLiteral("SegmentedControlHCEmbarazo"), 1);
    // Counts the whole table, because a row stored under no patient or another one would escape a
    // query by patient.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM embarazo")), QStringLiteral("0"));
    EXPECT_EQ(selectedSegment(QStringLiteral("SegmentedControlHCEmbarazo")), -1);
}

TEST_F(PregnancySwitchTest, FailedWritesOfTheRecordAreReported)
{
    open(Pages[1]);
    // RAISE(ABORT) makes SQLite refuse the statement with the given text, which the message has to
    // carry.
    execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON embarazo BEGIN SELECT RAISE(ABORT, 'sin espacio'); END"));
    typeFur(Pages[1], daysBeforeToday(20));
    click(Pages[1], 0);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("DB Error: sin espacio")});
    EXPECT_TRUE(pregnancyRows().isEmpty());

    // Dropped before the row below is inserted, which the trigger would refuse as well.
    execute(QStringLiteral("DROP TRIGGER refuse_insert"));
    execute(QStringLiteral("INSERT INTO embarazo (paciente_id, embarazo) VALUES (?, 'No')"), {PatientId});
    execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON embarazo BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    click(Pages[1], 0);
    // The dating's trimester and the switch's own write both fail, and say so.
    EXPECT_EQ(scriptedDialogs().messages().mid(1),
              (QStringList{QStringLiteral("Error: bloqueado"), QStringLiteral("Error: bloqueado")}));
    EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("No|null|null|null")});
    // The note held no answer before this click; after the failed writes it shows the "No" of the
    // stored record.
    EXPECT_EQ(shown(QStringLiteral("ne_embarazo")), QStringLiteral("No"));
    EXPECT_EQ(selectedSegment(QStringLiteral("SegmentedControlNEEmbarazo")), 1);
}

TEST_F(PregnancySwitchTest, EmptyingTheNotesFurEmptiesItsDatingAtOnce)
{
    open(Pages[1]);
    typeFur(Pages[1], daysBeforeToday(20));
    click(Pages[1], 0);
    ASSERT_FALSE(datingShown(Pages[1]).isEmpty());
    type(QStringLiteral("ne_fur"), QString());
    EXPECT_EQ(datingShown(Pages[1]), QString());
    EXPECT_EQ(shown(QStringLiteral("ne_embarazo")), QStringLiteral("Si"));
    EXPECT_EQ(selectedSegment(QStringLiteral("SegmentedControlNEEmbarazo")), 0);
    // Emptying the field on the note does not delete the record, nor does it take back the answer
    // "Si".
    EXPECT_EQ(pregnancyRows().size(), 1);
}

TEST_F(PregnancySwitchTest, TheChartButtonShowsAndGenerarStoresTheChartsStartDate)
{
    open(Pages[1]);
    auto* start = find<QLineEdit>(QStringLiteral("TextFieldFechaInicialEmb"));
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelNE"));
    // The icon is sent a press alone, without a release.
    const auto pressChart = [this] { QTest::mousePress(find<IconButton>(QStringLiteral("Canvas1")), Qt::LeftButton); };
    const auto generate = [this, start](const char* typed) {
        start->setText(QLatin1String(typed));
        QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton23")), Qt::LeftButton);
    };

    // Without a record the field is emptied, and "Generar" writes nothing.
    start->setText(QStringLiteral("01/01/2020"));
    pressChart();
    EXPECT_EQ(start->text(), QString());
    EXPECT_EQ(pages->currentIndex(), 6);
    generate("5/3/2026");
    EXPECT_TRUE(pregnancyRows().isEmpty());

    typeFur(Pages[1], daysBeforeToday(20));
    click(Pages[1], 0);
    // Leaves the chart's page, so that index 6 further down shows that the press went back to it.
    pages->setCurrentIndex(0);
    pressChart();
    EXPECT_EQ(start->text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(pages->currentIndex(), 6);

    // The rows run in order on one record, and the last two expect the date stored before them. 31
    // April carries over into 1 May, and both separators are accepted.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"5-3-2026", "2026-03-05"},
        {"5/3/2026", "2026-03-05"},
        {"31/03/2026", "2026-03-31"},
        {"31/04/2026", "2026-05-01"},
        // A date that names no day is not stored.
        {"0/0/0", "2026-05-01"},
        {"", "2026-05-01"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed);
        generate(item.typed);
        // The start date is the fourth part of the row. Were there no row, value(0) would give an
        // empty text and the check would fail instead of reading out of range.
        EXPECT_EQ(pregnancyRows().value(0).section(QLatin1Char('|'), 3), QLatin1String(item.stored));
        EXPECT_EQ(pages->currentIndex(), 6);
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

} // namespace
