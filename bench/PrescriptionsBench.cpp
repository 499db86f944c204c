// Times the prescriptions and catalogue pages on a practice of 50,000 patients with 250,000
// prescriptions, 1,000,000 drug lines and 20,000 catalogue drugs: choosing a prescription (its
// display, grid and both print lists), a letter of the drug picker, the whole catalogue, a
// catalogue search and the sample load, each beside its bare statements on the engine.
//
// Registered after the patient benchmarks: it puts its own practice in the application's
// database, which those no longer use by then.
#include "PrescriptionsBench.h"

#include "BenchApplication.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "prescriptions/CatalogoPage.h"
#include "prescriptions/RecetasPage.h"
#include "prescriptions/SampleCatalogue.h"
#include "widgets/RecordList.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

// Pairs of benchmarks share one practice, built by practice() on first use: fill() writes the rows
// through a raw SQLite handle, then a Panel opens on them with patient 25000 current. The _ours
// half of a pair drives the panel's page and drains the event queue; the _bare half steps the
// matching SQL on the raw handle. Lookups and conversions sit before the state loop, so they are
// not timed. The sample loads add rows to the shared catalogue, which is why they are registered
// after the benchmarks that only read it.
constexpr int Patients = 50000;
constexpr int PrescriptionsPerPatient = 5;
constexpr int LinesPerPrescription = 4;
constexpr int CatalogueDrugs = 20000;
// Changing this, or PrescriptionsPerPatient, moves the newest prescription's id, which
// NewestPrescription in the header holds as a fixed 125000.
const QString Patient = QStringLiteral("25000");

const char* const Forms[] = {"TABLETAS 500 MG", "CAPSULAS 20 MG", "SUSPENSION 250 MG", "CREMA", "AMPOLLETA 1 G",
                             "OVULOS", "GOTAS", "JARABE"};

// Messages go nowhere: the load's message must not wait for a click.
class QuietDialogs final : public platform::Dialogs {
public:
    void MsgBox(const QString&) override {}
    // The answers here and below are those of a user who backs out: Cancel, an empty path, no
    // print choice.
    Answer confirm(const Confirmation&) override { return Answer::Cancel; }
    QString openFile(const FileChoice&) override { return {}; }
    QString saveFile(const FileChoice&) override { return {}; }
    std::optional<platform::PrintChoice> printDialog() override { return std::nullopt; }
};

// The folder holds the database, so it has to outlive both the raw handle and the panel that work
// on it.
struct Practice {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
};

// SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries that are destroyed
// when the call's statement ends, before sqlite3_step reads them, so SQLITE_STATIC would leave a
// dangling pointer. The length is in bytes, so accented UTF-8 text is bound whole.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QByteArray drugName(int n)
{
    // Names spread over the alphabet, as a real catalogue's are.
    const char first = char('A' + (n * 7) % 26);
    // 7 and 26 share no factor, so 26 consecutive numbers give 26 different first letters. For n =
    // 1 the letter is A + 7 and the form Forms[1], giving "HMEDICAMENTO1 CAPSULAS 20 MG". The
    // number keeps names distinct. The searches below depend on this pattern.
    return QByteArray(1, first) + "MEDICAMENTO" + QByteArray::number(n) + ' ' + Forms[n % 8];
}

void fill(sqlite3* db)
{
    // One transaction for about 1.3 million inserts; without it SQLite would commit each row on
    // its own and the set-up would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) VALUES (?, ?, ?, ?)",
                       -1, &patient, nullptr);
    sqlite3_stmt* prescription = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha, re_hora, re_ta, re_peso, re_talla, "
                       "re_tratamiento, re_dx) VALUES (?, ?, ?, ?, '10:30', '120/80', '70', '170', ?, 'Faringitis')",
                       -1, &prescription, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (?, ?, ?)", -1, &line, nullptr);
    // Runs on across patients, so patient p owns ids 5(p - 1) + 1 to 5p; patient 25000 has 124996
    // to 125000.
    int prescriptionId = 0;
    for (int p = 1; p <= Patients; ++p) {
        sqlite3_bind_int(patient, 1, p);
        bindText(patient, 2, "Apellido" + QByteArray::number(p % 977));
        bindText(patient, 3, "Nombre" + QByteArray::number(p));
        bindText(patient, 4, "2024-01-01 10:00:00");
        sqlite3_step(patient);
        // A statement has to be reset before its parameters can be bound again for the next row.
        sqlite3_reset(patient);
        for (int n = 1; n <= PrescriptionsPerPatient; ++n) {
            sqlite3_bind_int(prescription, 1, ++prescriptionId);
            sqlite3_bind_int(prescription, 2, n);
            sqlite3_bind_int(prescription, 3, p);
            // The month is n + 1, so a patient's prescriptions fall in February to June and the
            // highest n is the newest. The day stays within 1 to 28, which February also has.
            // Patient 25000's fifth is dated 2025-06-25.
            bindText(prescription, 4, QStringLiteral("2025-%1-%2 10:30:00").arg(n + 1, 2, 10, QLatin1Char('0'))
                                          .arg(p % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8());
            bindText(prescription, 5, "Reposo relativo, abundantes líquidos y control en una semana.");
            sqlite3_step(prescription);
            sqlite3_reset(prescription);
            for (int l = 0; l < LinesPerPrescription; ++l) {
                sqlite3_bind_int(line, 1, prescriptionId);
                // The four lines take consecutive drug numbers, so they differ within a
                // prescription: 125000 gets drugs 125000 to 125003. Most of these numbers lie
                // beyond the catalogue's 20,000; the lines store the name itself, not a catalogue
                // key.
                bindText(line, 2, drugName(prescriptionId + l));
                bindText(line, 3, "Tomar una cada 8 horas durante 7 días");
                sqlite3_step(line);
                sqlite3_reset(line);
            }
        }
    }
    sqlite3_stmt* drug = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO medicamentos (nombre, prescripcion, categoria) VALUES (?, ?, ?)", -1, &drug, nullptr);
    for (int d = 1; d <= CatalogueDrugs; ++d) {
        bindText(drug, 1, drugName(d));
        bindText(drug, 2, "Tomar una cada 12 horas");
        // Numbers divisible by 3 are Analgésicos, the rest Antibióticos. Both begin with A, so the
        // picker's letter M finds these drugs by name alone.
        bindText(drug, 3, d % 3 ? "Antibióticos" : "Analgésicos");
        sqlite3_step(drug);
        sqlite3_reset(drug);
    }
    for (sqlite3_stmt* statement : {patient, prescription, line, drug})
        sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

Practice* practice()
{
    // The static's initialiser runs once, on the first call, and later calls return the same
    // pointer. A null result is kept too, so the set-up is not tried again.
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        platform::installDialogs(std::make_unique<QuietDialogs>());
        auto* p = new Practice;
        app().QelDB.Close(); // the benchmarks before this one are done with their practice
        p->bare = BenchApplication::createPractice(p->folder.path());
        // Has to commit before the Panel is made, so that the window's own reads find the rows.
        fill(p->bare);
        Variables::MedicoID = QStringLiteral("1");
        // The page opens for whichever patient is current, so this has to be set before
        // openForCurrentPatient().
        Variables::mCurrentPacienteID = Patient;
        p->panel = new Panel;
        p->panel->resize(1238, 714);
        p->panel->show();
        p->panel->recetas().openForCurrentPatient();
        // Lets the events queued by showing the window run here, so the first benchmark does not
        // pay for them.
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}

// Steps through a statement with one bound text and reads every column of every row.
int stepThrough(sqlite3* db, const char* sql, const QList<QByteArray>& values)
{
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    // SQLite numbers parameters from 1, the list from 0; values holds one text per question mark,
    // in order.
    for (int i = 0; i < values.size(); ++i)
        bindText(query, i + 1, values.at(i));
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        // Fetching the text makes SQLite decode each value, and DoNotOptimize keeps the compiler
        // from dropping the unused result.
        for (int column = 0; column < sqlite3_column_count(query); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(query, column));
        ++rows;
    }
    sqlite3_finalize(query);
    return rows;
}

// The patient's prescriptions listed and the newest chosen: its display, grid and print lists.
void ChoosePrescription_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    RecetasPage& page = p->panel->recetas();
    auto* list = page.findChild<RecordList*>(QStringLiteral("ListboxRecetas"));
    for (auto _ : state) {
        page.RecetasLista(Patient, QString());
        // Row 0 is the newest prescription when the list is ordered by date descending, as in the
        // bare query; for this patient that is 125000.
        list->selectRow(0);
        QCoreApplication::processEvents();
    }
}

void ChoosePrescription_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    // Ids run on five to a patient, so the newest is 25000 × 5 = 125000.
    const QByteArray key = QByteArray::number(Patient.toInt() * PrescriptionsPerPatient);
    for (auto _ : state) {
        stepThrough(p->bare, "SELECT * FROM receta WHERE paciente_ID=? AND (re_fecha LIKE ? ) ORDER BY re_fecha DESC, re_IDn DESC",
                    {Patient.toUtf8(), "%"});
        stepThrough(p->bare, "SELECT * FROM receta WHERE re_ID=?", {key});
        // The same lines are read three times, once each for the grid and the two print lists.
        for (int list = 0; list < 3; ++list)
            stepThrough(p->bare, "SELECT * FROM detalles_recetas WHERE id_receta = ? ORDER BY id_detalle ASC", {key});
    }
}

void PickerLetter_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        // Names start with M when the number leaves 24 on division by 26, so 769 of the 20,000
        // generated drugs match.
        p->panel->recetas().RecetasListaCatalogo(QStringLiteral("M"));
        QCoreApplication::processEvents();
    }
}

void PickerLetter_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state)
        stepThrough(p->bare, "SELECT * FROM medicamentos WHERE nombre LIKE ? Or categoria LIKE ?", {"M%", "M%"});
}

void WholeCatalogue_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        p->panel->catalogo().CatalogoLista(QString());
        QCoreApplication::processEvents();
    }
}

void WholeCatalogue_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    // A lone % matches any text, so this reads the whole table through the same filter the search
    // uses.
    for (auto _ : state)
        stepThrough(p->bare, "SELECT * FROM medicamentos WHERE nombre LIKE ? OR prescripcion LIKE ?", {"%", "%"});
}

void CatalogueSearch_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        // K falls to numbers that leave 20 on division by 26, and the trailing 1 keeps those whose
        // first digit is 1, such as 124 and 150: 427 generated drugs in all.
        p->panel->catalogo().CatalogoLista(QStringLiteral("KMEDICAMENTO1"));
        QCoreApplication::processEvents();
    }
}

void CatalogueSearch_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        stepThrough(p->bare, "SELECT * FROM medicamentos WHERE nombre LIKE ? OR prescripcion LIKE ?",
                    {"KMEDICAMENTO1%", "KMEDICAMENTO1%"});
    }
}

// The load, its refill of the whole catalogue and its message; each run adds 389 drugs.
void SampleLoad_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        p->panel->catalogo().PushButton20_Action();
        QCoreApplication::processEvents();
    }
}

void SampleLoad_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    QList<QByteArray> names;
    QList<QByteArray> directions;
    // The texts are converted to UTF-8 before the loop, so the floor times the engine and not the
    // conversion.
    for (const SampleCatalogue::Drug& drug : SampleCatalogue::drugs()) {
        names << drug.nombre.toUtf8();
        directions << drug.prescripcion.toUtf8();
    }
    for (auto _ : state) {
        // The inserts share one transaction, so an iteration pays for one commit rather than one
        // per drug.
        sqlite3_exec(p->bare, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(p->bare, "INSERT INTO medicamentos (nombre, prescripcion) VALUES (?,?)", -1, &insert, nullptr);
        for (int i = 0; i < names.size(); ++i) {
            bindText(insert, 1, names.at(i));
            bindText(insert, 2, directions.at(i));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(p->bare, "COMMIT", nullptr, nullptr, nullptr);
        // Stands for the page's refill after the load, and reads the rows just committed as well.
        stepThrough(p->bare, "SELECT * FROM medicamentos WHERE nombre LIKE ? OR prescripcion LIKE ?", {"%", "%"});
    }
}

} // namespace

// Builds the practice if no benchmark has done so yet; otherwise it hands out the window the
// benchmarks above use, with whatever they left in it. The caller does not own it.
Panel* PrescriptionsBench::panel()
{
    Practice* p = practice();
    return p ? p->panel : nullptr;
}

BENCHMARK(ChoosePrescription_ours)->Name("ChoosePrescription/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ChoosePrescription_bare)->Name("ChoosePrescription/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(PickerLetter_ours)->Name("PickerLetter/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PickerLetter_bare)->Name("PickerLetter/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(WholeCatalogue_ours)->Name("WholeCatalogue/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(WholeCatalogue_bare)->Name("WholeCatalogue/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueSearch_ours)->Name("CatalogueSearch/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueSearch_bare)->Name("CatalogueSearch/bare")->Unit(benchmark::kMillisecond);
// The fixed count bounds the catalogue's growth: 5 runs of 389 drugs add 1,945 rows. Left to
// choose, the library would repeat until its minimum time was reached, and each refill would read
// a larger table than the one before.
BENCHMARK(SampleLoad_ours)->Name("SampleLoad/ours")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SampleLoad_bare)->Name("SampleLoad/bare")->Unit(benchmark::kMillisecond)->Iterations(5);
