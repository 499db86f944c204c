// Times the small windows on the benchmark practice: a keystroke in the template manager's
// search, filling the value-list editor with 3,000 entries and storing one keystroke of a
// rename, the notes overview of a patient with 500 notes, and opening a help page; each beside
// the same statement on the bare engine where there is one.
#include "BenchApplication.h"
#include "BenchPractice.h"
#include "RatioReporter.h"

#include "dialogs/HelpPage.h"
#include "dialogs/ayuda_inicioDX.h"
#include "templates/Plantillas.h"
#include "valuelists/EntryList.h"
#include "valuelists/Valores.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

// The last character is the keystroke that gets timed; the rest is typed beforehand.
const QByteArray TemplateSearch = "USG-12";
const QByteArray Category = "dx";
const QByteArray LongHistoryPatient = "1";

// The first call builds the whole practice, so each benchmark calls this before its timed loop. On
// false the run is already marked as skipped.
bool ready(benchmark::State& state)
{
    return BenchApplication::orSkip(state, practice()) != nullptr;
}

// Steps through every row of the statement, reading `columns` of each.
void stepThrough(benchmark::State& state, const char* sql, const QList<QByteArray>& values, int columns)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        // The statement is prepared and finalized in each pass, so the bare time covers compiling
        // the SQL as well as running it.
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(practice()->bare, sql, -1, &query, nullptr);
        // SQLite counts parameters from 1, the list from 0.
        for (int index = 0; index < values.size(); ++index)
            bindText(query, index + 1, values.at(index));
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(query, column));
            ++rows;
        }
        sqlite3_finalize(query);
        // Reported beside the time, so a query that matched nothing shows up as 0 rows and not
        // just as a fast one.
        state.counters["rows"] = rows;
    }
}

void TemplateSearch_ours(benchmark::State& state)
{
    if (!ready(state))
        return;
    auto* manager = new Plantillas;
    manager->show();
    auto* search = manager->findChild<QLineEdit*>(QStringLiteral("TextFieldBuscar"));
    // Leaves "USG-1" in the field, so that the timed key "2" completes "USG-12".
    search->setText(QString::fromLatin1(TemplateSearch.chopped(1)));
    // Puts the cursor at the end with nothing selected; otherwise the key could land elsewhere or
    // replace the text.
    search->end(false);
    for (auto _ : state) {
        QTest::keyClick(search, TemplateSearch.back());
        // Runs what the keystroke has queued while the clock is still going, so deferred work
        // counts as part of it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Takes the character away again, untimed, so each pass starts from "USG-1".
        QTest::keyClick(search, Qt::Key_Backspace);
        state.ResumeTiming();
    }
    delete manager;
}

void TemplateSearch_bare(benchmark::State& state)
{
    // The pattern becomes "USG-12%". Of the templates filled in, it matches 72: six from 121 to
    // 128 and 66 from 1200 to 1299, as every third number has a "NOTA-" code instead.
    stepThrough(state, "SELECT * FROM plantillas WHERE pl_codigo LIKE ? OR pl_nombre LIKE ?",
                {TemplateSearch + '%', TemplateSearch + '%'}, 4);
}

void ValueListFill_ours(benchmark::State& state)
{
    if (!ready(state))
        return;
    // The window is made and shown once, outside the loop; only refilling its list is timed.
    auto* editor = new Valores;
    editor->show();
    for (auto _ : state) {
        editor->ValoresLista(QString::fromLatin1(Category));
        QCoreApplication::processEvents();
    }
    delete editor;
}

void ValueListFill_bare(benchmark::State& state)
{
    stepThrough(state, "SELECT * FROM menu_valores WHERE categoria = ?", {Category}, 5);
}

// A row must be selected and its cell put into editing before there is a cell editor to type into.
void RenameKeystroke_ours(benchmark::State& state)
{
    if (!ready(state))
        return;
    Valores* editor = Valores::open(QString::fromLatin1(Category));
    auto* list = editor->findChild<EntryList*>(QStringLiteral("ListboxMenuValores"));
    list->selectRow(0);
    list->editCell(0);
    // Gives null both when no editor is open and when it is not a QLineEdit; the run is then
    // skipped instead of timing nothing.
    auto* cell = qobject_cast<QLineEdit*>(list->cellEditor());
    if (!cell) {
        state.SkipWithError("no cell editor");
        return;
    }
    cell->end(false);
    for (auto _ : state) {
        // Only the key event is timed; unlike the search above, this loop makes no call to process
        // queued events.
        QTest::keyClick(cell, Qt::Key_A);
        state.PauseTiming();
        // Removes the typed letter, so the name doesn't grow by one character with each pass.
        cell->backspace();
        state.ResumeTiming();
    }
    delete editor;
}

void RenameKeystroke_bare(benchmark::State& state)
{
    if (!ready(state))
        return;
    // There is no surrounding transaction, so each update commits by itself and that commit is
    // part of the time.
    for (auto _ : state) {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(practice()->bare, "UPDATE menu_valores SET nombre=? WHERE id=?", -1, &update, nullptr);
        bindText(update, 1, "Asma bronquial 1a");
        bindText(update, 2, "1");
        sqlite3_step(update);
        sqlite3_finalize(update);
    }
}

// The list refilled, beside the bare statement.
void NotesOverview_ours(benchmark::State& state)
{
    if (!ready(state))
        return;
    // The window comes from instance() and is left alive here, as in the next benchmark, whereas
    // the editors above are deleted after their loops.
    ayuda_inicioDX* overview = ayuda_inicioDX::instance();
    overview->show();
    for (auto _ : state)
        overview->Lista(QString::fromLatin1(LongHistoryPatient));
}

// Refilled and painted, as the user sees it after choosing the patient.
void NotesOverviewShown(benchmark::State& state)
{
    if (!ready(state))
        return;
    ayuda_inicioDX* overview = ayuda_inicioDX::instance();
    overview->show();
    for (auto _ : state) {
        overview->Lista(QString::fromLatin1(LongHistoryPatient));
        QCoreApplication::processEvents();
    }
}

void NotesOverview_bare(benchmark::State& state)
{
    // "%" matches any text that is not NULL, so the eight LIKE tests filter nothing out: each note
    // has a date, and all 500 of the patient's notes come back sorted.
    const QByteArray all = "%";
    stepThrough(state,
                "SELECT * FROM ne WHERE paciente_ID=? AND (ne_fecha LIKE ?  OR ne_motivo LIKE ? OR ne_dx_uno LIKE ? "
                "OR ne_dx_dos LIKE ? OR ne_dx_tres LIKE ? OR ne_dx_cuatro LIKE ? OR ne_dx_cinco LIKE ? "
                "OR ne_trimestre LIKE ?) ORDER BY ne_fecha DESC, ne_IDn DESC",
                {LongHistoryPatient, all, all, all, all, all, all, all, all}, 12);
}

void HelpPageShown(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        HelpPage* page = HelpPage::open(1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Deleting the page outside the timing means the next pass can't find it still open.
        delete page;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(TemplateSearch_ours)->Name("TemplateSearch/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(TemplateSearch_bare)->Name("TemplateSearch/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ValueListFill_ours)->Name("ValueListFill/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ValueListFill_bare)->Name("ValueListFill/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(RenameKeystroke_ours)->Name("RenameKeystroke/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RenameKeystroke_bare)->Name("RenameKeystroke/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(NotesOverview_ours)->Name("NotesOverview/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(NotesOverview_bare)->Name("NotesOverview/bare")->Unit(benchmark::kMillisecond);
// Has no bare partner and no name of its own, so it is reported under the function's name.
BENCHMARK(NotesOverviewShown)->Unit(benchmark::kMillisecond);
BENCHMARK(HelpPageShown)->Name("HelpPage/ours")->Unit(benchmark::kMillisecond);
