// Times the progress-note page for a patient with 300 notes on a practice of 50,000 patients and
// 250,000 notes, a tenth of them with a picture attached: listing the notes, showing one, the
// save icon and the save as the pointer enters the list, each beside its bare statement.
#include "BenchApplication.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoryControls.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "widgets/PickListCombo.h"

#include <QBuffer>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int Patients = 50000;
constexpr int NotesPerPatient = 5;
constexpr int BusyPatient = 1; // the patient with 300 notes
constexpr int BusyPatientNotes = 300;

struct Practice {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
    qint64 pictureNote = 0; // a note of the busy patient with a picture attached
};

// A photo-like picture as a camera or scanner leaves it, a few tens of kilobytes.
QByteArray attachedPicture()
{
    QImage picture(640, 480, QImage::Format_RGB32);
    std::mt19937 noise(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x + noise() % 32) % 256, (y + noise() % 32) % 256, (x * y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 60);
    return bytes;
}

void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

qint64 fill(sqlite3* db)
{
    const QByteArray picture = attachedPicture();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) VALUES (?, ?, ?, ?)",
                       -1, &patient, nullptr);
    sqlite3_stmt* note = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo, ne_psoap, ne_dx_uno, ne_dx_dos, "
                       "ne_nota_indicaciones, ne_peso, ne_talla, ne_imc, doc1, doc1n) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &note, nullptr);
    qint64 noteId = 0;
    qint64 pictureNote = 0;
    for (int p = 1; p <= Patients; ++p) {
        sqlite3_bind_int(patient, 1, p);
        bindText(patient, 2, "Apellido" + QByteArray::number(p % 977));
        bindText(patient, 3, "Nombre" + QByteArray::number(p));
        bindText(patient, 4, "2025-01-01 10:00:00");
        sqlite3_step(patient);
        sqlite3_reset(patient);
        const int notes = p == BusyPatient ? BusyPatientNotes : NotesPerPatient;
        for (int n = 1; n <= notes; ++n) {
            ++noteId;
            sqlite3_bind_int64(note, 1, noteId);
            sqlite3_bind_int(note, 2, n);
            sqlite3_bind_int(note, 3, p);
            bindText(note, 4, QStringLiteral("20%1-%2-%3 09:%4:00")
                                  .arg(18 + n / 60)
                                  .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(p % 60, 2, 10, QLatin1Char('0'))
                                  .toUtf8());
            bindText(note, 5, "Consulta de control");
            bindText(note, 6, "Paciente refiere evolución favorable; exploración sin datos de alarma. Plan: continuar manejo.");
            bindText(note, 7, "Hipertensión arterial");
            bindText(note, 8, "Diabetes mellitus tipo 2");
            bindText(note, 9, "Losartán 50 mg cada 24 horas. Dieta baja en sodio.");
            bindText(note, 10, "70");
            bindText(note, 11, "170");
            bindText(note, 12, "24.22");
            if (noteId % 10 == 0) {
                sqlite3_bind_blob(note, 13, picture.constData(), int(picture.size()), SQLITE_STATIC);
                bindText(note, 14, "estudio.jpg");
                if (p == BusyPatient)
                    pictureNote = noteId;
            } else {
                sqlite3_bind_null(note, 13);
                sqlite3_bind_null(note, 14);
            }
            sqlite3_step(note);
            sqlite3_reset(note);
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(note);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The fill leaves a log of gigabytes behind; emptied here, the first timed save does not
    // pay for cutting it back.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return pictureNote;
}

// The application's database reopened on a practice of its own, and a main window showing the
// busy patient's notes page. Made on first use; null when another benchmark made an
// application object that is not ours first.
Practice* practice()
{
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        // The notes are timed on a practice of their own, whatever another benchmark opened.
        app().QelDB.Close();
        p->bare = BenchApplication::createPractice(p->folder.path());
        p->pictureNote = fill(p->bare);
        Variables::MedicoID = QStringLiteral("1");
        Variables::mCurrentPacienteID = QString::number(BusyPatient);
        p->panel = new Panel;
        p->panel->resize(1238, 714);
        p->panel->show();
        app().Especialidad = 1;
        p->panel->PagePanelInicio()->setCurrentIndex(PageIndex::Notas);
        p->panel->notas().openForCurrentPatient();
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}

// Runs `sql` with `key` bound on the bare engine and reads every column of every row.
void stepThrough(benchmark::State& state, const char* sql, const QVariantList& values)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(p->bare, sql, -1, &query, nullptr);
        for (int i = 0; i < values.size(); ++i)
            bindText(query, i + 1, values[i].toString().toUtf8());
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(query); ++column)
                benchmark::DoNotOptimize(sqlite3_column_blob(query, column));
            ++rows;
        }
        sqlite3_finalize(query);
        state.counters["rows"] = rows;
    }
}

NotasPage* notesPage(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return nullptr;
    return &p->panel->notas();
}

// A different note text each time, so that every save has a column to write.
void editNote(NotasPage& page, int iteration)
{
    HistoryControls::setText(page.findChild<QWidget*>(QStringLiteral("ne_nota_medica")),
                             QStringLiteral("Evolución favorable, revisión %1.").arg(iteration));
}

const QString Busy = QString::number(BusyPatient);

void NotasLista_ours(benchmark::State& state)
{
    NotasPage* page = notesPage(state);
    if (!page)
        return;
    for (auto _ : state) {
        page->NotasLista(Busy, QString());
        QCoreApplication::processEvents();
    }
}

void NotasLista_bare(benchmark::State& state)
{
    stepThrough(state,
                "SELECT * FROM ne WHERE paciente_ID=? AND (ne_fecha LIKE ?  OR ne_motivo LIKE ? OR ne_dx_uno LIKE ? OR "
                "ne_dx_dos LIKE ? OR ne_dx_tres LIKE ? OR ne_dx_cuatro LIKE ? OR ne_dx_cinco LIKE ? OR ne_trimestre "
                "LIKE ?) ORDER BY ne_fecha DESC, ne_IDn DESC",
                {Busy, "%", "%", "%", "%", "%", "%", "%", "%"});
}

void NotasMostrar_ours(benchmark::State& state)
{
    NotasPage* page = notesPage(state);
    if (!page)
        return;
    const QString id = QString::number(practice()->pictureNote);
    for (auto _ : state) {
        page->NotasLimpiar();
        page->NotasMostrar(id);
        QCoreApplication::processEvents();
    }
}

void NotasMostrar_bare(benchmark::State& state)
{
    stepThrough(state, "SELECT * FROM ne WHERE ne_ID=?", {practice() ? practice()->pictureNote : 0});
}

// Edits the note shown, then saves it the way `save` does, each time.
template <typename Save>
void timeSaves(benchmark::State& state, Save save)
{
    NotasPage* page = notesPage(state);
    if (!page)
        return;
    page->NotasMostrar(QString::number(practice()->pictureNote));
    int iteration = 0;
    for (auto _ : state) {
        editNote(*page, ++iteration);
        save(*page);
        QCoreApplication::processEvents();
    }
}

void NotasGuardar_ours(benchmark::State& state)
{
    timeSaves(state, [](NotasPage& page) { page.NotasGuardar(); });
}

void Autosave_ours(benchmark::State& state)
{
    timeSaves(state, [](NotasPage& page) { page.ListboxNotas_MouseEnter(); });
}

// The pointer entering a diagnosis list of the note: its rows read afresh.
void DiagnosisPickList_ours(benchmark::State& state)
{
    NotasPage* page = notesPage(state);
    if (!page)
        return;
    auto* diagnoses = page->findChild<PickListCombo*>(QStringLiteral("ne_dx1"));
    for (auto _ : state)
        diagnoses->refill();
    state.counters["rows"] = diagnoses->count();
}

void DiagnosisPickList_bare(benchmark::State& state)
{
    stepThrough(state,
                "SELECT nombre FROM dx WHERE nombre!='' GROUP BY nombre UNION SELECT ne_dx_uno FROM ne WHERE ne_dx_uno!='' "
                "UNION SELECT ne_dx_dos FROM ne WHERE ne_dx_dos!='' UNION SELECT ne_dx_tres FROM ne WHERE ne_dx_tres!='' "
                "UNION SELECT ne_dx_cuatro FROM ne WHERE ne_dx_cuatro!='' UNION SELECT ne_dx_cinco FROM ne WHERE "
                "ne_dx_cinco!='' UNION SELECT paciente.hc_dx_uno FROM paciente WHERE paciente.hc_dx_uno!='' UNION SELECT "
                "paciente.hc_dx_dos FROM paciente WHERE paciente.hc_dx_dos!='' UNION SELECT paciente.hc_dx_tres FROM "
                "paciente WHERE paciente.hc_dx_tres!='' UNION SELECT paciente.hc_dx_cuatro FROM paciente WHERE "
                "paciente.hc_dx_cuatro!='' UNION SELECT paciente.hc_dx_cinco FROM paciente WHERE paciente.hc_dx_cinco!='' "
                "UNION SELECT nombre FROM menu_valores WHERE categoria='dx'",
                {});
}

// The one-column UPDATE a save of one edited field comes to.
void Update_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    const QByteArray key = QByteArray::number(p->pictureNote);
    int iteration = 0;
    for (auto _ : state) {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(p->bare, "UPDATE ne SET ne_psoap=? WHERE ne_ID=?", -1, &update, nullptr);
        bindText(update, 1, "Evolución favorable, revisión " + QByteArray::number(++iteration));
        bindText(update, 2, key);
        sqlite3_step(update);
        sqlite3_finalize(update);
    }
}

} // namespace

BENCHMARK(NotasLista_ours)->Name("NotasLista/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(NotasLista_bare)->Name("NotasLista/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(NotasMostrar_ours)->Name("NotasMostrar/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(NotasMostrar_bare)->Name("NotasMostrar/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(NotasGuardar_ours)->Name("NotasGuardar/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Update_bare)->Name("NotasGuardar/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Autosave_ours)->Name("Autosave/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Update_bare)->Name("Autosave/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(DiagnosisPickList_ours)->Name("DiagnosisPickList/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DiagnosisPickList_bare)->Name("DiagnosisPickList/bare")->Unit(benchmark::kMillisecond);
