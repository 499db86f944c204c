/*
 * Checks how a pregnancy is dated from its FUR, and which age in weeks a new note gets. The tests
 * type or store dates, act through the pages' own controls, then compare the fields shown, the
 * selected segment and the row in the embarazo table. Expected values hang on the pinned day,
 * 2026-03-15, so the tables below give the same results on whichever day they run. The clinical
 * history and the notes share one record per patient, which is why the row is checked along with
 * the page.
 */
#include "PregnancyTest.h"

#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "widgets/AbbreviatedDate.h"

namespace {

const QString First = QStringLiteral("Primer Trimestre");
const QString Second = QStringLiteral("Segundo Trimestre");
const QString Third = QStringLiteral("Tercer Trimestre");
const QString End = QStringLiteral("Fin Embarazo");

// The due date is 280 days after the last period, in the short form the pages show: 2026-01-05
// gives 2026-10-12.
QString dueDate(const QDate& lastPeriod)
{
    return AbbreviatedDate::fromStored(lastPeriod.addDays(280).toString(Qt::ISODate));
}

class PregnancyDatingTest : public PregnancyTest {};

// Both pages date the FUR against their record's own date (the pinned day, 2026-03-15); past 42
// weeks a note ends the pregnancy, the clinical history does not.
TEST_F(PregnancyDatingTest, TheFurIsDatedAgainstTheRecordDateOnBothPages)
{
    const QDate today = pinnedNow().date();
    // The rows sit on both sides of each limit. The second trimester is reached by day 91, the
    // third begins at day 175 (25 weeks) and "Fin Embarazo" at day 287 (41 weeks). Weeks and days
    // are the quotient and remainder by 7: 174 days are 24 weeks and 6 days. The last period is
    // given apart from the typed text because the due date is reckoned from the day that text
    // stands for.
    const struct {
        QString typed;
        QDate lastPeriod;
        const char* gestation;
        QString trimester;
        // True only from 301 days, 43 full weeks: at 300 days the note still shows 42 weeks and 6
        // days.
        bool endsOnNote;
    } cases[] = {
        {daysBeforeToday(0), today, "0 semanas y 0 días", First, false},
        {daysBeforeToday(84), today.addDays(-84), "12 semanas y 0 días", First, false},
        {daysBeforeToday(91), today.addDays(-91), "13 semanas y 0 días", Second, false},
        {daysBeforeToday(174), today.addDays(-174), "24 semanas y 6 días", Second, false},
        {daysBeforeToday(175), today.addDays(-175), "25 semanas y 0 días", Third, false},
        {daysBeforeToday(286), today.addDays(-286), "40 semanas y 6 días", Third, false},
        {daysBeforeToday(287), today.addDays(-287), "41 semanas y 0 días", End, false},
        {daysBeforeToday(300), today.addDays(-300), "42 semanas y 6 días", End, false},
        {daysBeforeToday(301), today.addDays(-301), "43 semanas y 0 días", End, true},
        // A FUR after the record date counts as far as one before it.
        {daysBeforeToday(-10), today.addDays(10), "1 semanas y 3 días", First, false},
        {QStringLiteral("5/1/2026"), QDate(2026, 1, 5), "9 semanas y 6 días", First, false},
        {QStringLiteral("05-01-2026"), QDate(2026, 1, 5), "9 semanas y 6 días", First, false},
        {QStringLiteral("5-1-2026 "), QDate(2026, 1, 5), "9 semanas y 6 días", First, false},
        // Days beyond the month carry into the next: 31 February 2026 is 3 March.
        {QStringLiteral("31/02/2026"), QDate(2026, 3, 3), "1 semanas y 5 días", First, false},
    };

    openPage(PageIndex::HistoriaClinica);
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed.toStdString());
        type(QStringLiteral("hc_fur"), item.typed);
        clickSegment(QStringLiteral("SegmentedControlHCEmbarazo"), 0);
        EXPECT_EQ(shown(QStringLiteral("hc_gestacion")), QString::fromUtf8(item.gestation));
        EXPECT_EQ(shown(QStringLiteral("hc_edadestimada")), dueDate(item.lastPeriod));
        EXPECT_EQ(shown(QStringLiteral("hc_trimestre")), item.trimester);
        // "Si" stays selected here even for the row of 301 days, which the note treats as ended.
        EXPECT_EQ(selectedSegment(QStringLiteral("SegmentedControlHCEmbarazo")), 0);
    }

    openPage(PageIndex::Notas);
    // One note serves all the rows. The patient's record already exists, written by the clinical
    // history above, so the clicks below update it and the list of rows keeps a single entry.
    newNote();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed.toStdString());
        type(QStringLiteral("ne_fur"), item.typed);
        clickSegment(QStringLiteral("SegmentedControlNEEmbarazo"), 0);
        // Ending the pregnancy empties the three dating fields, while the FUR stays as typed.
        EXPECT_EQ(shown(QStringLiteral("ne_gestacion")), item.endsOnNote ? QString() : QString::fromUtf8(item.gestation));
        EXPECT_EQ(shown(QStringLiteral("ne_edadestimada")), item.endsOnNote ? QString() : dueDate(item.lastPeriod));
        EXPECT_EQ(shown(QStringLiteral("ne_trimestre")), item.endsOnNote ? QString() : item.trimester);
        EXPECT_EQ(shown(QStringLiteral("ne_fur")), item.typed);
        // The switch writes the record again after the dating, so the pregnancy stays recorded.
        EXPECT_EQ(shown(QStringLiteral("ne_embarazo")), QStringLiteral("Si"));
        EXPECT_EQ(selectedSegment(QStringLiteral("SegmentedControlNEEmbarazo")), 0);
        // The record keeps the FUR exactly as typed, separators and trailing space included. An
        // ended pregnancy leaves the trimester as an empty text, which would read "null" if the
        // column were NULL.
        EXPECT_EQ(pregnancyRows(), QStringList{QStringLiteral("Si|%1|%2|2026-03-15")
                                                   .arg(item.typed, item.endsOnNote ? QString() : item.trimester)});
    }
}

TEST_F(PregnancyDatingTest, ANewNoteTakesOverTheRecordedPregnancy)
{
    const QString fur20 = daysBeforeToday(20);
    const QString fur300 = daysBeforeToday(300);
    const QString fur301 = daysBeforeToday(301);
    const struct {
        const char* name;
        // The third part may be empty, but both separators must be there, since three columns are
        // read from the split.
        QString record; // "" for no record, else embarazo|fur|trimestre
        QString answer;
        // The FUR the note shows; at 301 days it stays on the note although the record loses it.
        QString lastPeriod;
        const char* gestation;
        QString trimester;
        // The segment selected afterwards: 0 for "Si", 1 for "No", -1 for none.
        int segment;
        // The stored start, 2025-06-01, survives in each row that has a record: a new note may
        // correct the trimester, as from "Tercer Trimestre" to "Fin Embarazo" at 300 days, but
        // does not move the chart's start.
        QStringList recordAfter;
    } cases[] = {
        {"no record", QString(), QString(), QString(), "", QString(), -1, {}},
        {"not pregnant", QStringLiteral("No||Tercer Trimestre"), QStringLiteral("No"), QString(), "", QString(), 1,
         {QStringLiteral("No||Tercer Trimestre|2025-06-01")}},
        {"20 days", QStringLiteral("Si|%1|").arg(fur20), QStringLiteral("Si"), fur20, "2 semanas y 6 días", First, 0,
         {QStringLiteral("Si|%1|Primer Trimestre|2025-06-01").arg(fur20)}},
        {"300 days", QStringLiteral("Si|%1|Tercer Trimestre").arg(fur300), QStringLiteral("Si"), fur300,
         "42 semanas y 6 días", End, 0, {QStringLiteral("Si|%1|Fin Embarazo|2025-06-01").arg(fur300)}},
        // Past the last week the note and the record end the pregnancy; the chart's start stays.
        {"301 days", QStringLiteral("Si|%1|Fin Embarazo").arg(fur301), QString(), fur301, "", QString(), -1,
         {QStringLiteral("|||2025-06-01")}},
        // A stored FUR that names no day dates nothing and ends nothing.
        {"FUR 0/0/0", QStringLiteral("Si|0/0/0|Primer Trimestre"), QStringLiteral("Si"), QStringLiteral("0/0/0"), "",
         QString(), 0, {QStringLiteral("Si|0/0/0||2025-06-01")}},
    };
    openPage(PageIndex::Notas);
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Without this the record of the row before would be taken over, and "no record" could
        // only hold for the first.
        execute(QStringLiteral("DELETE FROM embarazo"));
        if (!item.record.isEmpty()) {
            // Empty parts are kept by the split, so "No||Tercer Trimestre" gives an empty FUR as
            // its second column.
            const QStringList columns = item.record.split(QLatin1Char('|'));
            execute(QStringLiteral("INSERT INTO embarazo (paciente_id, embarazo, fur, trimestre, reporte_fecha_inicial) "
                                   "VALUES (?, ?, ?, ?, '2025-06-01')"),
                    {PatientId, columns[0], columns[1], columns[2]});
        }
        newNote();
        EXPECT_EQ(shown(QStringLiteral("ne_embarazo")), item.answer);
        EXPECT_EQ(shown(QStringLiteral("ne_fur")), item.lastPeriod);
        EXPECT_EQ(shown(QStringLiteral("ne_gestacion")), QString::fromUtf8(item.gestation));
        EXPECT_EQ(shown(QStringLiteral("ne_trimestre")), item.trimester);
        EXPECT_EQ(selectedSegment(QStringLiteral("SegmentedControlNEEmbarazo")), item.segment);
        EXPECT_EQ(pregnancyRows(), item.recordAfter);
        // "Nuevo" stores the note with what it took over.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(ne_embarazo, '') || '|' || ifnull(ne_fur, '') || '|' || ifnull(ne_trimestre, '') AS value FROM ne "
                                        "WHERE ne_ID=?"),
                         {shown(QStringLiteral("ne_id"))}),
                  item.answer + QLatin1Char('|') + item.lastPeriod + QLatin1Char('|') + item.trimester);
    }
    // Not even the stored "0/0/0" brings up a message; the question for a FUR belongs to the
    // switch.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PregnancyDatingTest, ANewNoteHoldsThePatientsAgeInWeeks)
{
    // Weeks are days divided by 7 with one decimal: 10 days give 1.4, and the 434 days from 5
    // January 2025 give 62.0.
    const struct {
        const char* birth;
        const char* weeks;
    } cases[] = {
        {"5/3/2026", "1.4"},
        // Every day since birth counts, not only those after the whole years and months.
        {"5/1/2025", "62.0"},
        {"15/3/2026", "0.0"},
        // A birth date ahead leaves the field as the new note left it.
        {"20/3/2026", ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.birth);
        execute(QStringLiteral("UPDATE paciente SET paciente_nacimiento=? WHERE paciente_ID=?"),
                {QLatin1String(item.birth), PatientId});
        // The birth date was changed directly in the table, so the patient is chosen again before
        // the note is made.
        openPage(PageIndex::Notas);
        newNote();
        EXPECT_EQ(shown(QStringLiteral("nep_semanas")), QLatin1String(item.weeks));
    }
}

} // namespace
