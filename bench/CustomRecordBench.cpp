// Times the custom record on a practice of 50,000 patients whose 18 default record fields are
// answered, one of them with 500 attached PDFs of 2 MB: showing record menu 5 for that patient
// (answers, 14 blocks, the list of 500 files), a menu switch, the save of one keystroke, the
// first preview of a file and the printout, beside the bare statements or a bare PDF page.
#include "BenchApplication.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "app/Variables.h"
#include "platform/Dialogs.h"
#include "records/AttachedFiles.h"
#include "records/ContainerDatos.h"
#include "records/CustomRecordPrintout.h"
#include "records/RecordAnswers.h"
#include "records/Zlib.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <memory>

namespace {

// Must stay at 25,000 or more: the keystroke and printout benchmarks use patient 25000.
constexpr int Patients = 50'000;
// Menu5_bare writes this patient as the literal "1", so the two must change together.
constexpr int HeavyPatient = 1;
constexpr int Files = 500;
// A multiple of 4, because the filler writes the buffer as 32-bit words.
constexpr int PdfSize = 2 * 1024 * 1024;

// Shared by all the benchmarks here and kept until the process ends. The bare connection and the
// application's own one work on the same practice, so both sides of a comparison see the same
// rows.
struct Practice {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    QList<qint64> fileIds;
    QByteArray fieldId; // the record field "FC"
    std::unique_ptr<ContainerDatos> container;
};

// For statements without results. A failure ends the whole run, since times taken on a
// half-prepared practice would mean nothing.
void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Prints nothing: the print dialog is cancelled, so the printout stops at the finished file.
class NoPrinting final : public platform::Dialogs {
public:
    void MsgBox(const QString&) override {}
    // Each question gets an answer at once, so no benchmark blocks waiting for a user.
    Answer confirm(const Confirmation&) override { return Answer::Cancel; }
    QString openFile(const FileChoice&) override { return {}; }
    QString saveFile(const FileChoice&) override { return {}; }
    std::optional<platform::PrintChoice> printDialog() override { return std::nullopt; }
};

// Writes the patients, their answers and the attached files through the bare connection, then
// looks up the field that the keystroke benchmarks save.
void fill(Practice& p)
{
    // One transaction around all the inserts; otherwise each of them would be a commit of its own,
    // with its own write to disk.
    exec(p.bare, "BEGIN");
    sqlite3_stmt* patient = nullptr;
    // A practice opened earlier by another benchmark may already hold some of these IDs; those
    // patients are kept as they are.
    sqlite3_prepare_v2(p.bare, "INSERT OR IGNORE INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, paciente_nacimiento) "
                               "VALUES (?, 'Apellido', 'Nombre', '14/2/1990')", -1, &patient, nullptr);
    sqlite3_stmt* answer = nullptr;
    // One run of this statement inserts a row for each field of the two menus, so a single bound
    // patient ID gives that patient the full set of answers, added in the order of the field IDs.
    sqlite3_prepare_v2(p.bare, "INSERT INTO expediente (paciente_ID, parametro_ID, categoria, actualizado, valor1, valor2) "
                               "SELECT ?, id, categoria, '2026-03-15 10:30:00', nombre, 'respuesta' FROM menu_valores "
                               "WHERE categoria IN ('menu_05', 'menu_06') ORDER BY id", -1, &answer, nullptr);
    for (int id = 1; id <= Patients; ++id) {
        sqlite3_bind_int(patient, 1, id);
        sqlite3_step(patient);
        // A statement must be reset before it can be bound and run again.
        sqlite3_reset(patient);
        sqlite3_bind_int(answer, 1, id);
        sqlite3_step(answer);
        sqlite3_reset(answer);
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(answer);

    QByteArray pdf(PdfSize, Qt::Uninitialized);
    QRandomGenerator generator(7);
    // Random bytes hardly compress, so the stored blob stays close to 2 MB; a page of repeated
    // text would shrink to almost nothing. The fixed seed gives the same bytes in every run.
    generator.fillRange(reinterpret_cast<quint32*>(pdf.data()), PdfSize / 4);
    // The header is 8 characters long and replaces 8 bytes, so the size stays at PdfSize.
    pdf.replace(0, 8, "%PDF-1.4");
    // Compressed once and bound to every row: the files differ in name and ID, not in content.
    const QByteArray content = Zlib::compress(pdf);
    QImage page(309, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 100);
    const QByteArray thumbnail = Zlib::compress(jpeg);
    sqlite3_stmt* file = nullptr;
    sqlite3_prepare_v2(p.bare, "INSERT INTO archivos (paciente_ID, tipo, nombre, archivo, miniatura, creacion) "
                               "VALUES (?, '1', ?, ?, ?, '2026-03-15')", -1, &file, nullptr);
    for (int n = 0; n < Files; ++n) {
        const QByteArray name = QStringLiteral("informe %1.pdf").arg(n).toUtf8();
        sqlite3_bind_int(file, 1, HeavyPatient);
        // The name dies at the end of each pass while its binding outlives it, so SQLite takes a
        // copy. The two blobs below live until the statement is finalized and are bound without
        // copying, which spares 500 copies of 2 MB.
        sqlite3_bind_text(file, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(file, 3, content.constData(), int(content.size()), SQLITE_STATIC);
        sqlite3_bind_blob(file, 4, thumbnail.constData(), int(thumbnail.size()), SQLITE_STATIC);
        sqlite3_step(file);
        sqlite3_reset(file);
        // Kept in insertion order, for Preview_ours to walk through.
        p.fileIds.append(sqlite3_last_insert_rowid(p.bare));
    }
    sqlite3_finalize(file);
    exec(p.bare, "COMMIT");
    std::optional<RecordSet> field
        = app().QelDB.SQLSelect(QStringLiteral("SELECT id FROM menu_valores WHERE categoria = 'menu_05' AND nombre = 'FC'"));
    p.fieldId = field->Text(QStringLiteral("id")).toUtf8();
}

// Builds the practice on the first call and returns the same one afterwards. Google Benchmark may
// call a benchmark function several times while it looks for an iteration count, and the static
// keeps the filling to one time. Null when the application could not be made ready; the callers
// then return without timing anything.
Practice* practice()
{
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        // When another benchmark has already opened a practice, this one adds its rows there over
        // a second connection; otherwise it creates one in its own folder.
        p->bare = app().QelDB.IsOpen() ? BenchApplication::openBare() : BenchApplication::createPractice(p->folder.path());
        fill(*p);
        platform::installDialogs(std::make_unique<NoPrinting>());
        Variables::mCurrentPacienteID = QString::number(HeavyPatient);
        // Made last, when the rows are committed, the dialogs replaced and the current patient
        // chosen.
        p->container = std::make_unique<ContainerDatos>();
        return p;
    }();
    return shared;
}

void Menu5_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state)
        p->container->showMenu(5);
}

// Runs one statement from preparation to finalization, with the values bound as text in the order
// given. Every column of every row is read, so that fetching the values counts in the floor. A
// statement that returns no rows does its work in the first step and never enters the loop.
void stepAll(sqlite3* db, const char* sql, std::initializer_list<const char*> values)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int index = 1;
    // Bound without copying, so the callers' strings must live until this function returns.
    for (const char* value : values)
        sqlite3_bind_text(statement, index++, value, -1, SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
    }
    sqlite3_finalize(statement);
}

// The floor of showing menu 5: the menu's fields, one conditional insert for each of the 14
// blocks, the answers joined with their fields, and the list of files without their contents.
void Menu5_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        stepAll(p->bare, "SELECT id, categoria FROM menu_valores WHERE categoria = ?", {"menu_05"});
        // The 14 inserts share one commit. Each adds a row only where the patient has no answer
        // for the field yet.
        exec(p->bare, "BEGIN");
        for (int field = 0; field < 14; ++field) {
            stepAll(p->bare,
                    "INSERT INTO expediente (paciente_ID, parametro_ID, categoria) SELECT ?, ?, ? WHERE NOT EXISTS "
                    "(SELECT 1 FROM expediente WHERE parametro_ID = ? AND paciente_ID = ?)",
                    {"1", "6", "menu_05", "6", "1"});
        }
        exec(p->bare, "COMMIT");
        stepAll(p->bare,
                "SELECT expediente.ID, expediente.parametro_ID, menu_valores.nombre, expediente.valor1, "
                "expediente.valor2, expediente.valor3, menu_valores.parametro1, menu_valores.parametro2 FROM expediente "
                "JOIN menu_valores ON expediente.parametro_ID = menu_valores.id WHERE expediente.paciente_ID = ? "
                "AND expediente.categoria = ? ORDER BY expediente.ID ASC",
                {"1", "menu_05"});
        stepAll(p->bare, "SELECT ID, nombre, creacion FROM archivos WHERE paciente_ID = ? AND tipo = ? ORDER BY ID",
                {"1", "1"});
    }
}

void MenuSwitch_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    int menu = 0;
    // Alternates 6, 1, 6, 1, so each iteration leaves the menu shown by the one before; asking for
    // one menu repeatedly would not be a switch.
    for (auto _ : state)
        p->container->showMenu(menu++ % 2 == 0 ? 6 : 1);
}

void Keystroke_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    int n = 0;
    for (auto _ : state)
        RecordAnswers::save(QStringLiteral("25000"), QString::fromUtf8(p->fieldId),
                            {{QStringLiteral("valor1"), QStringLiteral("FC")},
                             {QStringLiteral("valor2"), QString::number(n++)}});
}

void Keystroke_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    int n = 0;
    for (auto _ : state) {
        // Needs a name of its own: stepAll() binds the pointer, which must stay valid during the
        // call.
        const QByteArray value = QByteArray::number(n++);
        stepAll(p->bare,
                "UPDATE expediente SET valor1 = 'FC', valor2 = ?, actualizado = '2026-03-15 10:30:00' "
                "WHERE paciente_ID = ? AND parametro_ID = ?",
                {value.constData(), "25000", p->fieldId.constData()});
    }
}

void Preview_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    int n = 0;
    // Takes the next file in each iteration. The modulo keeps the index in range: with 500 files,
    // n = 500 would start again at file 0.
    for (auto _ : state)
        benchmark::DoNotOptimize(AttachedFiles::thumbnail(p->fileIds.at(n++ % Files)));
}

void Print_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    const QStringList titles = {"Menu 1", "Menu 2", "Menu 3", "Menu 4", "Signos Vitales | Lab", "DX | Tratamiento"};
    // The cancelled print dialog ends each printout, so neither a printer nor a user's answer
    // enters the time.
    for (auto _ : state)
        CustomRecordPrintout::print(QStringLiteral("25000"), titles, true);
}

// The floor of the printout: one line of text on one PDF page, written to memory instead of a
// file.
void Print_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QRectF(0, 0, 4000, 4000), QStringLiteral("Historia Clínica"));
        // Ending the painter completes the PDF, so the bytes are whole only after this.
        painter.end();
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(Menu5_ours)->Name("CustomRecordMenu5/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Menu5_bare)->Name("CustomRecordMenu5/bare")->Unit(benchmark::kMillisecond);
// Has no bare counterpart, so it yields a time but no ratio.
BENCHMARK(MenuSwitch_ours)->Name("CustomRecordMenuSwitch/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Keystroke_ours)->Name("CustomRecordKeystroke/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Keystroke_bare)->Name("CustomRecordKeystroke/bare")->Unit(benchmark::kMillisecond);
// Fixed at 400, below the 500 files, so that no file is previewed twice within a run and each
// preview is a first one.
BENCHMARK(Preview_ours)->Name("CustomRecordPreview/ours")->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(Print_ours)->Name("CustomRecordPrint/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Print_bare)->Name("CustomRecordPrint/bare")->Unit(benchmark::kMillisecond);
