// Times the patient page on a practice of 50,000 patients with 250,000 progress notes: filling
// the list with every patient, three searches (surnames, clinical-history diagnoses, progress-note
// diagnoses) and a heart flag, each beside the same statement stepped through on the bare engine.
#include "BenchApplication.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int Patients = 50000;
// 50,000 patients with 5 notes each give the 250,000 notes.
constexpr int NotesPerPatient = 5;
// fill() picks from these seven with a literal % 7, so a change in their number must be made there
// too. The diagnosis searches below look for words from entries 0 and 2.
const char* const Diagnoses[] = {"Diabetes mellitus tipo 2", "Hipertensión arterial", "Migraña sin aura",
                                 "Asma bronquial", "Gastritis crónica", "Lumbalgia mecánica", "Rinitis alérgica"};

struct Practice {
    QTemporaryDir folder;
    // The handle createPractice() returned; fill() writes through it and the bare statements run
    // on it.
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
};

// A clinical text of a few lines, as the history and the notes hold them.
QByteArray clinicalText(int seed)
{
    QByteArray text;
    // The seed only changes the day counts, which rise by one per sentence: seed 100 gives 3, 4, 5
    // and 6. Texts repeat every 97 seeds.
    for (int line = 0; line < 4; ++line)
        text += "Paciente refiere evolución " + QByteArray::number(seed % 97 + line)
            + " días con molestias intermitentes; exploración sin datos de alarma. ";
    return text;
}

void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries that are gone
    // before the statement is stepped, so a static binding would leave it reading freed memory.
    // The index counts from 1.
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void fill(sqlite3* db)
{
    // One transaction spans all 300,000 inserts; without it each row would be a commit of its own.
    // Each value is computed from the patient and note numbers, so every run times the same data.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, paciente_nacimiento, "
                       "paciente_genero, creacion, hc_dx_uno, hc_dx_dos, paciente_star, hc_padecimiento, "
                       "hc_exploracion, hc_tratamiento, paciente_telefonos, paciente_direccion) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &patient, nullptr);
    sqlite3_stmt* note = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo, ne_psoap, ne_dx_uno, "
                       "ne_dx_dos) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &note, nullptr);
    // Runs on across patients, since ne_ID identifies a note in the whole table while ne_IDn
    // restarts at 1 for each patient. Patient 2's first note gets 6.
    int noteId = 0;
    for (int p = 1; p <= Patients; ++p) {
        const QByteArray text = clinicalText(p);
        sqlite3_bind_int(patient, 1, p);
        // Patient 989 becomes "Apellido12 Segundo50", as 989 % 977 = 12 and 989 % 313 = 50.
        bindText(patient, 2, "Apellido" + QByteArray::number(p % 977) + " Segundo" + QByteArray::number(p % 313));
        bindText(patient, 3, "Nombre" + QByteArray::number(p));
        // Day, month and year without padding: patient 1 is born 2/2/1941. Days stop at 28, so the
        // date exists in every month.
        bindText(patient, 4, QByteArray::number(p % 28 + 1) + '/' + QByteArray::number(p % 12 + 1) + '/'
                                 + QByteArray::number(1940 + p % 80));
        bindText(patient, 5, p % 2 ? "Femenino" : "Masculino");
        // Here the parts are padded to two digits: patient 1 gives 2016-02-02 10:01:00. The years
        // run from 2015 to 2025.
        bindText(patient, 6, QStringLiteral("20%1-%2-%3 10:%4:00")
                                 .arg(15 + p % 11)
                                 .arg(p % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(p % 28 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(p % 60, 2, 10, QLatin1Char('0'))
                                 .toUtf8());
        bindText(patient, 7, Diagnoses[p % 7]);
        // The offset of 3 keeps the two diagnoses of a patient different: patient 7 gets entries 0
        // and 3.
        bindText(patient, 8, Diagnoses[(p + 3) % 7]);
        // Values 0 to 4, each held by 10,000 patients.
        bindText(patient, 9, QByteArray::number(p % 5));
        bindText(patient, 10, text);
        bindText(patient, 11, text);
        bindText(patient, 12, text);
        bindText(patient, 13, "55 " + QByteArray::number(10000000 + p));
        bindText(patient, 14, "Calle " + QByteArray::number(p % 400) + " número " + QByteArray::number(p % 90));
        sqlite3_step(patient);
        // A reset readies the statement for the next row but keeps its old bindings; that does no
        // harm because all fourteen are bound again each time.
        sqlite3_reset(patient);
        for (int n = 1; n <= NotesPerPatient; ++n) {
            sqlite3_bind_int(note, 1, ++noteId);
            sqlite3_bind_int(note, 2, n);
            sqlite3_bind_int(note, 3, p);
            // The note number sets the month, so a patient's five notes fall in February to June
            // on the same day.
            bindText(note, 4, QStringLiteral("2025-%1-%2").arg(n + 1, 2, 10, QLatin1Char('0')).arg(p % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8());
            bindText(note, 5, "Consulta de control");
            bindText(note, 6, clinicalText(noteId));
            bindText(note, 7, Diagnoses[(p + n) % 7]);
            // The product gives entry 0 for all notes of a patient whose number divides by 7; for
            // the others the five entries differ.
            bindText(note, 8, Diagnoses[(p * n) % 7]);
            sqlite3_step(note);
            sqlite3_reset(note);
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(note);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The application object, the practice's database and a signed-in main window whose patient
// page has listed every patient once. Made on first use; null when another benchmark made an
// application object that is not ours first.
Practice* practice()
{
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        p->bare = BenchApplication::createPractice(p->folder.path());
        // The rows go in before the panel is built, so the first listing already finds them all.
        fill(p->bare);
        Variables::MedicoID = QStringLiteral("1");
        p->panel = new Panel;
        // A fixed size keeps the number of rows painted the same from run to run.
        p->panel->resize(1238, 714);
        p->panel->show();
        // Handles the first showing and painting now, so that it does not fall into the first
        // timed iteration.
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}

// Runs the statement on the bare engine and reads the list's columns of every row.
void stepThrough(benchmark::State& state, const PatientListStatement& statement)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return;
    }
    // Text conversion stays outside the loop, while preparing the statement stays inside it, so an
    // iteration covers prepare, bind, step and finalize.
    const QByteArray sql = statement.sql.toUtf8();
    // Only the first value is ever bound; a second parameter in the statement would be read as
    // null.
    const QByteArray value = statement.values.isEmpty() ? QByteArray() : statement.values.first().toString().toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(p->bare, sql.constData(), int(sql.size()), &query, nullptr);
        if (!statement.values.isEmpty())
            bindText(query, 1, value);
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            // Reading each column makes the engine really deliver it, and DoNotOptimize keeps the
            // compiler from dropping the unused results. Column 0 is read as an integer, the
            // others as text.
            for (int column : {1, 2, 3, 4})
                benchmark::DoNotOptimize(sqlite3_column_text(query, column));
            benchmark::DoNotOptimize(sqlite3_column_int64(query, 0));
            ++rows;
        }
        sqlite3_finalize(query);
        // Overwritten on each pass, so the report shows the rows of one run and not a sum.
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
    // The criterion serves as the position in the combo box here and as the argument of search()
    // on the bare side, so the two orders must agree. Any work these two settings start stays
    // outside the timed loop.
    page.findChild<QComboBox*>(QStringLiteral("pfiltro1"))->setCurrentIndex(criterion);
    page.findChild<QLineEdit*>(QStringLiteral("SearchControl1"))->setText(text);
    for (auto _ : state) {
        page.Busqueda();
        // Painting waits in the event queue, so it is handled inside the loop to count towards the
        // search that caused it.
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
        // The statement is built anew on each pass, whereas the bare side builds it once before
        // its loop.
        p->panel->pacientes().PacientesLista(PatientListStatements::all());
        QCoreApplication::processEvents();
    }
}

void PatientList_bare(benchmark::State& state)
{
    stepThrough(state, PatientListStatements::all());
}

using namespace PatientListStatements;

// The trailing space keeps out Apellido120 and the like. The 52 patients with p % 977 = 12 carry
// this surname.
const QString Surname = QStringLiteral("Apellido12 ");
// Stored with a capital D, so rows are found only if the comparison ignores case. Entry 0 is a
// history diagnosis of the 14,285 patients whose number leaves 0 or 4 when divided by 7.
const QString HistoryDiagnosis = QStringLiteral("diabetes");
const QString NoteDiagnosis = QStringLiteral("Migra");

// Each pair must pass the same criterion and text to both sides, or the two times no longer
// describe the same search.
void SearchApellidos_ours(benchmark::State& state) { searchOnPage(state, Apellidos, Surname); }
void SearchApellidos_bare(benchmark::State& state) { stepThrough(state, search(Apellidos, Surname)); }
void SearchDxHistoria_ours(benchmark::State& state) { searchOnPage(state, DiagnosticosHistoria, HistoryDiagnosis); }
void SearchDxHistoria_bare(benchmark::State& state) { stepThrough(state, search(DiagnosticosHistoria, HistoryDiagnosis)); }
void SearchDxNotas_ours(benchmark::State& state) { searchOnPage(state, DiagnosticosNotas, NoteDiagnosis); }
void SearchDxNotas_bare(benchmark::State& state) { stepThrough(state, search(DiagnosticosNotas, NoteDiagnosis)); }
// This search goes by the flag alone, so its text is empty.
void CorazonRojo_ours(benchmark::State& state) { searchOnPage(state, CorazonRojo, QString()); }
void CorazonRojo_bare(benchmark::State& state) { stepThrough(state, search(CorazonRojo, QString())); }

} // namespace

// Each "ours" entry is followed by its "bare" partner under the same prefix, both in milliseconds,
// so the two can be read side by side.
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
