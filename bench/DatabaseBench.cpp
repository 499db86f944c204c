// Times the database layer on a practice-sized file (100,000 patients, 500,000 notes) beside the
// same statements run on a bare connection with the application's page cache and journal.
#include "database/KeyedFile.h"
#include "database/QelDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

// Also the upper bound of randomPatient(), so each ID drawn exists.
constexpr int Patients = 100000;
// At most 11, because note n is dated in month n + 1.
constexpr int NotesPerPatient = 5;
const QByteArray Key = QByteArray::fromBase64("gvUB7g4v8ifDi+AKq2Pz");

// Two connections to one file: the application's database object, and the bare one that fills the
// tables and runs the floor statements.
struct Practice {
    QTemporaryDir folder;
    QelDatabase database;
    sqlite3* bare = nullptr;
};

// Inserts all the patients and notes in one transaction with two statements prepared once, which
// spares a commit and a parse for each row.
void fill(sqlite3* db)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                       "VALUES (?, ?, ?, ?)",
                       -1, &patient, nullptr);
    sqlite3_stmt* note = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo, ne_dx_uno) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &note, nullptr);
    int noteId = 0;
    for (int p = 1; p <= Patients; ++p) {
        // Surnames repeat after 977 patients, so about 102 patients share each one, while the
        // names are unique.
        const QByteArray surname = "Apellido" + QByteArray::number(p % 977);
        const QByteArray name = "Nombre" + QByteArray::number(p);
        // The remainders keep the month within 1 to 12 and the day within 1 to 28, which exists in
        // every month. Patient 100 gets 100 % 12 + 1 = 5 and 100 % 28 + 1 = 17, so 2025-05-17.
        const QByteArray created = QStringLiteral("2025-%1-%2 10:00:00")
                                       .arg(p % 12 + 1, 2, 10, QLatin1Char('0'))
                                       .arg(p % 28 + 1, 2, 10, QLatin1Char('0'))
                                       .toUtf8();
        sqlite3_bind_int(patient, 1, p);
        // These strings live for one pass only, so SQLite copies them; the literals bound to the
        // notes below need no copy.
        sqlite3_bind_text(patient, 2, surname.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(patient, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(patient, 4, created.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(patient);
        sqlite3_reset(patient);
        for (int n = 1; n <= NotesPerPatient; ++n) {
            // A patient's notes fall on the same day of successive months, February for n = 1 to
            // June for n = 5, so their dates rise with their numbers.
            const QByteArray date = QStringLiteral("2026-%1-%2 09:30:00")
                                        .arg(n + 1, 2, 10, QLatin1Char('0'))
                                        .arg(p % 28 + 1, 2, 10, QLatin1Char('0'))
                                        .toUtf8();
            // The note ID counts on over all the patients, while ne_IDn starts again at 1 for
            // each. Patient 3 has the note IDs 11 to 15, numbered 1 to 5.
            sqlite3_bind_int(note, 1, ++noteId);
            sqlite3_bind_int(note, 2, n);
            sqlite3_bind_int(note, 3, p);
            sqlite3_bind_text(note, 4, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(note, 5, "Consulta de control", -1, SQLITE_STATIC);
            sqlite3_bind_text(note, 6, "Diagnóstico de prueba", -1, SQLITE_STATIC);
            sqlite3_step(note);
            sqlite3_reset(note);
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(note);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Creates and fills the practice on the first call and hands out the same one afterwards. Each
// benchmark calls it before its loop, so the filling is not timed.
Practice& practice()
{
    static Practice* shared = [] {
        auto* p = new Practice;
        QString failure;
        const auto account = [] { return CreationSchema::DefaultAccount{QStringLiteral("admin"), QStringLiteral("x")}; };
        if (!p->database.SQLite(p->folder.path(), Key, account, &failure))
            qFatal("%s", qPrintable(failure));
        QString error;
        // Opened second, because this mode expects the file that the database object has just
        // created.
        p->bare = KeyedFile::open(p->database.FilePath(), Key, KeyedFile::Mode::OpenExisting, &error);
        sqlite3_exec(p->bare, KeyedFile::PageCache, nullptr, nullptr, nullptr); // the application's cache
        fill(p->bare);
        return p;
    }();
    return *shared;
}

// Draws from 1 to Patients, both included. The benchmarks share one generator with a fixed seed,
// so the sequence repeats from run to run when the same benchmarks run with the same iteration
// counts; ours and bare draw different patients from the same range.
int randomPatient()
{
    static std::mt19937 generator(42);
    return std::uniform_int_distribution<int>(1, Patients)(generator);
}

void OpenWithKey_ours(benchmark::State& state)
{
    const QString folder = practice().folder.path();
    for (auto _ : state) {
        // A new object for each iteration, so its destruction at the end of the pass is timed too,
        // as the close is in the bare version.
        QelDatabase database;
        QString failure;
        // No default account is given here: practice() has already created the file.
        benchmark::DoNotOptimize(database.SQLite(folder, Key, {}, &failure));
    }
}

// The floor of opening: the key, the cipher, a first read, the journal mode and the page cache,
// then the close.
void OpenWithKey_bare(benchmark::State& state)
{
    const QByteArray path = practice().database.FilePath().toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The key must be set before the first statement that reads the file. Setting it reads
        // nothing, so a wrong key would not show here.
        sqlite3_key(db, Key.constData(), int(Key.size()));
        sqlite3_exec(db, "PRAGMA cipher = 'aes-128-cbc'", nullptr, nullptr, nullptr);
        // The first real read: SQLite has to decrypt the start of the file and load the schema,
        // work that would otherwise be put off and missing from the time.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, KeyedFile::PageCache, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

void IDPacientes_ours(benchmark::State& state)
{
    QelDatabase& database = practice().database;
    for (auto _ : state) {
        std::optional<RecordSet> patient = database.IDPacientes(QString::number(randomPatient()));
        // Reads four values as well as finding the row, so the cost of looking columns up by name
        // is counted.
        for (const char* column : {"paciente_apellidos", "paciente_nombre", "creacion", "paciente_telefonos"})
            benchmark::DoNotOptimize(patient->Text(QLatin1String(column)));
    }
}

void IDPacientes_bare(benchmark::State& state)
{
    sqlite3* db = practice().bare;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM paciente WHERE paciente_ID=?", -1, &statement, nullptr);
        const QByteArray key = QByteArray::number(randomPatient());
        sqlite3_bind_text(statement, 1, key.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // Positions in the table's column order, as SELECT * returns it; a column added in
            // between would shift what is read here.
            for (int column : {1, 2, 18, 5})
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        }
        sqlite3_finalize(statement);
    }
}

void BuscarNotas_ours(benchmark::State& state)
{
    QelDatabase& database = practice().database;
    for (auto _ : state) {
        // An empty search text, set beside the bare statement whose patterns match everything.
        std::optional<RecordSet> notes = database.BuscarNotas(QString::number(randomPatient()), QString());
        // Walks to the end of the set, so the time covers each note and not only the first.
        for (; !notes->AfterLastRow(); notes->MoveNext()) {
            for (const char* column : {"ne_fecha", "ne_motivo", "ne_dx_uno", "ne_ID"})
                benchmark::DoNotOptimize(notes->Text(QLatin1String(column)));
        }
    }
}

void BuscarNotas_bare(benchmark::State& state)
{
    sqlite3* db = practice().bare;
    const char* sql = "SELECT * FROM ne WHERE paciente_ID=? AND (ne_fecha LIKE ?  OR ne_motivo LIKE ? OR ne_dx_uno LIKE ? "
                      "OR ne_dx_dos LIKE ? OR ne_dx_tres LIKE ? OR ne_dx_cuatro LIKE ? OR ne_dx_cinco LIKE ? "
                      "OR ne_trimestre LIKE ?) ORDER BY ne_fecha DESC, ne_IDn DESC";
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        const QByteArray key = QByteArray::number(randomPatient());
        sqlite3_bind_text(statement, 1, key.constData(), -1, SQLITE_TRANSIENT);
        // Parameters 2 to 9 are the eight LIKE patterns. "%" matches any text that is not null,
        // and each filled note has a date, so the filter runs but drops none of the patient's
        // notes.
        for (int i = 2; i <= 9; ++i)
            sqlite3_bind_text(statement, i, "%", -1, SQLITE_STATIC);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column : {3, 4, 20, 0})
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        }
        sqlite3_finalize(statement);
    }
}

void GenerarPacienteID_ours(benchmark::State& state)
{
    QelDatabase& database = practice().database;
    for (auto _ : state)
        benchmark::DoNotOptimize(database.GenerarPacienteID());
}

void GenerarPacienteID_bare(benchmark::State& state)
{
    sqlite3* db = practice().bare;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT Max(paciente_ID) FROM paciente", -1, &statement, nullptr);
        // An aggregate without GROUP BY returns exactly one row even for an empty table. Max is
        // then null, which reads as 0, so the next ID would be 1.
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0) + 1);
        sqlite3_finalize(statement);
    }
}

void GenerarNotaIDn_ours(benchmark::State& state)
{
    QelDatabase& database = practice().database;
    for (auto _ : state)
        benchmark::DoNotOptimize(database.GenerarNotaIDn(QString::number(randomPatient())));
}

// Finds the highest note number of one patient and adds one: the patients filled here have notes 1
// to 5, so the result is 6.
void GenerarNotaIDn_bare(benchmark::State& state)
{
    sqlite3* db = practice().bare;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT Max(ne_IDn) FROM ne WHERE paciente_ID=?", -1, &statement, nullptr);
        const QByteArray key = QByteArray::number(randomPatient());
        sqlite3_bind_text(statement, 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0) + 1);
        sqlite3_finalize(statement);
    }
}

} // namespace

// The two halves of a pair share the name before the slash and the unit, so their times can be
// compared directly. Benchmarks run in the order of registration, and the first one to run builds
// the practice.
BENCHMARK(OpenWithKey_ours)->Name("OpenWithKey/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenWithKey_bare)->Name("OpenWithKey/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(IDPacientes_ours)->Name("IDPacientes/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(IDPacientes_bare)->Name("IDPacientes/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(BuscarNotas_ours)->Name("BuscarNotas/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarNotas_bare)->Name("BuscarNotas/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(GenerarPacienteID_ours)->Name("GenerarPacienteID/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerarPacienteID_bare)->Name("GenerarPacienteID/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerarNotaIDn_ours)->Name("GenerarNotaIDn/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GenerarNotaIDn_bare)->Name("GenerarNotaIDn/bare")->Unit(benchmark::kMillisecond);
