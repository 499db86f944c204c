// Times the patient page on a practice of 50,000 patients with 250,000 progress notes: filling
// the list with every patient, three searches (surnames, clinical-history diagnoses, progress-note
// diagnoses) and a heart flag, each beside the same statement stepped through on the bare engine.
#include "BenchPractice.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "mainwindow/Panel.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"

#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

// Runs the statement on the bare engine and reads the list's columns of every row.
void stepThrough(benchmark::State& state, const PatientListStatement& statement)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return;
    }
    const QByteArray sql = statement.sql.toUtf8();
    const QByteArray value = statement.values.isEmpty() ? QByteArray() : statement.values.first().toString().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(p->bare, sql.constData(), int(sql.size()), &query, nullptr);
        if (!statement.values.isEmpty())
            bindText(query, 1, value);
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column : {1, 2, 3, 4})
                benchmark::DoNotOptimize(sqlite3_column_text(query, column));
            benchmark::DoNotOptimize(sqlite3_column_int64(query, 0));
            ++rows;
        }
        sqlite3_finalize(query);
        state.counters["rows"] = rows;
    }
}

// Searches as the page does when the search field changes, and lets the window paint the list.
void searchOnPage(benchmark::State& state, int criterion, const QString& text)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return;
    }
    PacientesPage& page = p->panel->pacientes();
    page.findChild<QComboBox*>(QStringLiteral("pfiltro1"))->setCurrentIndex(criterion);
    page.findChild<QLineEdit*>(QStringLiteral("SearchControl1"))->setText(text);
    for (auto _ : state) {
        page.Busqueda();
        QCoreApplication::processEvents();
    }
}

void PatientList_ours(benchmark::State& state)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return;
    }
    for (auto _ : state) {
        p->panel->pacientes().PacientesLista(PatientListStatements::all());
        QCoreApplication::processEvents();
    }
}

void PatientList_bare(benchmark::State& state)
{
    stepThrough(state, PatientListStatements::all());
}

using namespace PatientListStatements;

const QString Surname = QStringLiteral("Apellido12 ");
const QString HistoryDiagnosis = QStringLiteral("diabetes");
const QString NoteDiagnosis = QStringLiteral("Migra");

void SearchApellidos_ours(benchmark::State& state) { searchOnPage(state, Apellidos, Surname); }
void SearchApellidos_bare(benchmark::State& state) { stepThrough(state, search(Apellidos, Surname)); }
void SearchDxHistoria_ours(benchmark::State& state) { searchOnPage(state, DiagnosticosHistoria, HistoryDiagnosis); }
void SearchDxHistoria_bare(benchmark::State& state) { stepThrough(state, search(DiagnosticosHistoria, HistoryDiagnosis)); }
void SearchDxNotas_ours(benchmark::State& state) { searchOnPage(state, DiagnosticosNotas, NoteDiagnosis); }
void SearchDxNotas_bare(benchmark::State& state) { stepThrough(state, search(DiagnosticosNotas, NoteDiagnosis)); }
void CorazonRojo_ours(benchmark::State& state) { searchOnPage(state, CorazonRojo, QString()); }
void CorazonRojo_bare(benchmark::State& state) { stepThrough(state, search(CorazonRojo, QString())); }

} // namespace

BENCHMARK(PatientList_ours)->Name("PatientList/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PatientList_bare)->Name("PatientList/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchApellidos_ours)->Name("SearchApellidos/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchApellidos_bare)->Name("SearchApellidos/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchDxHistoria_ours)->Name("SearchDxHistoria/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchDxHistoria_bare)->Name("SearchDxHistoria/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchDxNotas_ours)->Name("SearchDxNotas/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchDxNotas_bare)->Name("SearchDxNotas/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(CorazonRojo_ours)->Name("CorazonRojo/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(CorazonRojo_bare)->Name("CorazonRojo/bare")->Unit(benchmark::kMillisecond);
