// Times the pregnancy features on a practice of 50,000 patients, each with a pregnancy record, and
// 250,000 notes: a "Si" click with a FUR, a new note's take-over with its dating, the prenatal
// checklist's load and save, the studies sub-form's load and save, each beside its bare
// statements; and the prenatal-control sheet beside one page of a bare QPdfWriter.
#include "BareLetterWriter.h"
#include "BenchApplication.h"
#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "output/Print.h"
#include "pregnancy/ControlPrenatal.h"
#include "pregnancy/EstudiosGO.h"
#include "pregnancy/PrenatalSheet.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int Patients = 50000;
constexpr int NotesPerPatient = 5;
constexpr int Patient = 25000; // the patient every benchmark works on
// The same id in two forms: a QString for the application's calls, and bytes for the statements
// bound through bindText.
const QString PatientKey = QString::number(Patient);
const QByteArray PatientBytes = QByteArray::number(Patient);

// What the benchmarks share once practice() has built it. The folder is held here so that the
// database files last as long as the connection and the window that use them.
struct Practice {
    QTemporaryDir folder;
    // The connection used to fill the tables and to run the bare statements, apart from the
    // application's own database object.
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
    qint64 note = 0; // a note of the patient
};

// Indexes count from 1, as in SQLite. SQLITE_TRANSIENT makes SQLite take its own copy, so callers
// may pass temporaries that are gone before the statement is stepped.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Fills the three tables with 350,000 rows through three statements that are prepared once and
// reused, and returns the id of the last note written for Patient.
qint64 fill(sqlite3* db)
{
    // One transaction spans all the inserts. Without it each insert would be committed on its own,
    // which takes far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion, hc_fur, "
                       "hc_mastografia, hc_cp_primert) VALUES (?, ?, ?, '2026-01-10 10:00:00', '1/12/2025', "
                       "'Sin hallazgos', 'X')",
                       -1, &patient, nullptr);
    sqlite3_stmt* pregnancy = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO embarazo (paciente_id, embarazo, fur, trimestre, reporte_fecha_inicial) VALUES "
                       "(?, 'Si', '1/12/2025', 'Primer Trimestre', '2026-01-10')",
                       -1, &pregnancy, nullptr);
    sqlite3_stmt* note = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo, ne_psoap, ne_fur, ne_embarazo, "
                       "nep_cfcf) VALUES (?, ?, ?, '2026-02-01 09:00:00', 'Control prenatal', 'Evolución favorable.', "
                       "'1/12/2025', 'Si', '140')",
                       -1, &note, nullptr);
    // Runs on across patients, unlike n, which restarts for each one. Patient 25000 therefore gets
    // notes 124996 to 125000, and 125000 is the id returned.
    qint64 noteId = 0;
    qint64 patientNote = 0;
    for (int p = 1; p <= Patients; ++p) {
        sqlite3_bind_int(patient, 1, p);
        // Surnames repeat after 977 patients while first names are unique: patient 25000 becomes
        // "Apellido575", "Nombre25000".
        bindText(patient, 2, "Apellido" + QByteArray::number(p % 977));
        bindText(patient, 3, "Nombre" + QByteArray::number(p));
        sqlite3_step(patient);
        // A stepped statement must be reset before new values can be bound to it. The reset keeps
        // the old bindings, and the next round overwrites them.
        sqlite3_reset(patient);
        sqlite3_bind_int(pregnancy, 1, p);
        sqlite3_step(pregnancy);
        sqlite3_reset(pregnancy);
        for (int n = 1; n <= NotesPerPatient; ++n) {
            sqlite3_bind_int64(note, 1, ++noteId);
            sqlite3_bind_int(note, 2, n);
            sqlite3_bind_int(note, 3, p);
            sqlite3_step(note);
            sqlite3_reset(note);
            if (p == Patient)
                patientNote = noteId;
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(pregnancy);
    sqlite3_finalize(note);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return patientNote;
}

void printNothing(const QString&, bool) {}

// The application's database reopened on a practice of its own and a main window on the
// patient's notes. Made on first use; null when another benchmark made the application object.
Practice* practice()
{
    // The lambda runs once, and its result is kept even when it is null, so later benchmarks skip
    // without trying again.
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        // The application's database is closed before createPractice sets up the new one in the
        // folder.
        app().QelDB.Close();
        p->bare = BenchApplication::createPractice(p->folder.path());
        // Rows are committed before the window is built, so the window opens on the full tables.
        p->note = fill(p->bare);
        // openForCurrentPatient takes no argument, so the doctor, the patient and the creation
        // date have to be in these globals before it is called.
        Variables::MedicoID = QStringLiteral("1");
        Variables::mCurrentPacienteID = PatientKey;
        Variables::pcreacion = QStringLiteral("2026-01-10 10:00:00");
        Variables::cen_membretado = QStringLiteral("C");
        // Installed before any benchmark runs, so the sheet benchmark goes through the print path
        // without reaching a printer.
        Printing::installPrintFunction(printNothing);
        p->panel = new Panel;
        p->panel->resize(1238, 714);
        p->panel->show();
        app().Especialidad = 1;
        p->panel->PagePanelInicio()->setCurrentIndex(PageIndex::Notas);
        p->panel->notas().openForCurrentPatient();
        // Handles the events queued by showing the window and changing the page, so that they are
        // not charged to the first benchmark.
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}

// After SkipWithError the timing loop would not run, but the code before it uses the practice, so
// callers must return on null.
Practice* practiceOrSkip(benchmark::State& state)
{
    Practice* p = practice();
    if (!p)
        state.SkipWithError("the application object was made by another benchmark");
    return p;
}

// Runs each statement once with its values bound, reading every column of every row.
void runBare(sqlite3* db, const QList<std::pair<const char*, QList<QByteArray>>>& statements)
{
    // Values go to the placeholders in list order. Preparing and finalizing are part of the cost
    // on each call. An UPDATE gives no row, so its single step ends the loop at once.
    for (const auto& [sql, values] : statements) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        for (int i = 0; i < values.size(); ++i)
            bindText(statement, i + 1, values[i]);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_blob(statement, column));
        }
        sqlite3_finalize(statement);
    }
}

const char* const FindPregnancy = "SELECT * FROM embarazo WHERE paciente_id=? ORDER BY embarazo_id";

// The widgets are looked up by object name before the loop, so the search is not timed. A renamed
// widget would give a null pointer here.
void SiClick_ours(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    auto* selector = p->panel->findChild<SegmentedControl*>(QStringLiteral("SegmentedControlHCEmbarazo"));
    auto* fur = p->panel->findChild<QLineEdit*>(QStringLiteral("hc_fur"));
    int iteration = 0;
    for (auto _ : state) {
        // The day changes with each pass, so the click does not meet the same date twice running.
        // It stays within 1 to 28: pass 1 gives 2, pass 27 gives 28 and pass 28 gives 1.
        fur->setText(QStringLiteral("%1/12/2025").arg(1 + ++iteration % 28));
        selector->segment(0)->click();
    }
}

void SiClick_bare(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    int iteration = 0;
    for (auto _ : state) {
        // The lookup comes first, then the update with its four values and the patient's id last,
        // for the WHERE. The day follows the same 1 to 28 cycle as in SiClick_ours.
        runBare(p->bare, {{FindPregnancy, {PatientBytes}},
                          {"UPDATE embarazo SET embarazo=?, fur=?, trimestre=?, reporte_fecha_inicial=? WHERE paciente_id=?",
                           {"Si", QByteArray::number(1 + ++iteration % 28) + "/12/2025", "Primer Trimestre", "2026-03-15",
                            PatientBytes}}});
    }
}

// Repeats the take-over for one patient and one date. The pregnancy row is shared with the "Si"
// click benchmarks, so it holds whatever FUR was last stored there.
void TakeOver_ours(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    NotasPage& notes = p->panel->notas();
    for (auto _ : state) {
        // Set again for each call, so that each take-over starts from the same note date. Counted
        // from the FUR that fill writes, 1/12/2025, it lies 104 days on, or 14 weeks and 6 days.
        Variables::ne_creacion = QStringLiteral("2026-03-15 10:30:00");
        notes.EmbarazoNEComprobar();
    }
}

void TakeOver_bare(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    for (auto _ : state) {
        runBare(p->bare, {{FindPregnancy, {PatientBytes}},
                          {"UPDATE embarazo SET trimestre=? WHERE paciente_id=?", {"Segundo Trimestre", PatientBytes}}});
    }
}

// The update of the eighteen columns a sub-form writes, with the row's lookup before it.
void loadAndSaveBare(sqlite3* db, const char* find, const char* update, const QByteArray& key, int iteration)
{
    // The statement in update must have eighteen placeholders for columns and a nineteenth for the
    // key. With fewer, the surplus values would fail to bind; with more, the unbound ones would be
    // taken as NULL.
    QList<QByteArray> values;
    // The text carries the iteration number, so each save writes values that differ from those
    // stored by the one before.
    for (int column = 0; column < 18; ++column)
        values << "valor " + QByteArray::number(iteration);
    // Appended last because the WHERE clause holds the last placeholder.
    values << key;
    runBare(db, {{find, {key}}, {update, values}});
}

void Checklist_ours(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    // Built once, outside the loop, so that only loading, one edit and saving are timed. As a
    // local it is destroyed before its parent window, which then no longer lists it as a child.
    ControlPrenatal window(p->panel);
    auto* emp = window.findChild<QLineEdit*>(QStringLiteral("hc_cp_emp"));
    int iteration = 0;
    for (auto _ : state) {
        window.Mostrar(PatientKey);
        // A new text on each pass gives Guardar a changed field to store.
        emp->setText(QStringLiteral("EMP %1").arg(++iteration));
        window.Guardar();
    }
}

void Checklist_bare(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    int iteration = 0;
    for (auto _ : state) {
        // The column list must keep its eighteen entries, the number of values loadAndSaveBare
        // binds before the key.
        loadAndSaveBare(p->bare, "SELECT * FROM paciente WHERE paciente_ID=?",
                        "UPDATE paciente SET hc_cp_primert=?, hc_cp_tercert=?, hc_cp_pap=?, hc_cp_urocultivo=?, "
                        "hc_cp_cultivovaginal=?, hc_cp_hbsag=?, hc_cp_vhc=?, hc_cp_vdrl=?, hc_cp_hiv=?, "
                        "hc_cp_perfiltiroideo=?, hc_cp_glucosaayuno=?, hc_cp_hba1v=?, hc_cp_ctog=?, hc_cp_usg=?, "
                        "hc_cp_riesgopartopretermino=?, hc_cp_riesgopreeclampsia=?, hc_cp_emp=?, "
                        "hc_cp_edad_gestacional=? WHERE paciente_ID=?",
                        PatientBytes, ++iteration);
    }
}

void Studies_ours(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    // As with the checklist, the form is made once and reused, so its construction stays out of
    // the timing.
    EstudiosGO window(p->panel);
    auto* heartRate = window.findChild<QLineEdit*>(QStringLiteral("nep_cfcf"));
    const QString note = QString::number(p->note);
    int iteration = 0;
    for (auto _ : state) {
        window.MostrarNE(note);
        // Runs through 130 to 159, so consecutive saves differ: pass 1 gives 131, pass 29 gives
        // 159 and pass 30 gives 130.
        heartRate->setText(QString::number(130 + ++iteration % 30));
        window.GuardarNE();
    }
}

void Studies_bare(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    int iteration = 0;
    for (auto _ : state) {
        // Works on the same note as Studies_ours, found by its own id rather than the patient's.
        // Again eighteen columns come before the key.
        loadAndSaveBare(p->bare, "SELECT * FROM ne WHERE ne_ID=?",
                        "UPDATE ne SET ne_mastografia_realizado=?, ne_mastografia_fecha=?, ne_mastografia=?, "
                        "ne_usg_realizado=?, ne_usg_fecha=?, ne_estudiousg=?, ne_pap_realizado=?, ne_pap_fecha=?, "
                        "ne_colpo_realizado=?, ne_colpo_fecha=?, ne_estudiosgineco=?, ne_infecciones=?, nep_cfcf=?, "
                        "nep_cfu=?, nep_cmv=?, nep_cpresentacion=?, nep_cultrasonido=?, nep_ccomentarios=? WHERE ne_ID=?",
                        QByteArray::number(p->note), ++iteration);
    }
}

// The practice itself is not used here, but it must have been set up: that is where the print
// function is replaced and the letterhead mode chosen.
void Sheet_ours(benchmark::State& state)
{
    if (!practiceOrSkip(state))
        return;
    PrenatalChecklist checklist;
    // Fills all the marks, so that no field of the sheet is left empty. The checklist is built by
    // hand, which keeps loading it out of the timing.
    checklist.marks.fill(QStringLiteral("X"));
    checklist.pretermRisk = QStringLiteral("No");
    checklist.preeclampsiaRisk = QStringLiteral("Si");
    checklist.emp = QStringLiteral("22/09/2026");
    checklist.gestationalAge = QStringLiteral("14 semanas");
    for (auto _ : state)
        PrenatalSheet::print(QStringLiteral("Apellido Nombre"), checklist, false);
}

void Sheet_bare(benchmark::State& state)
{
    Practice* p = practiceOrSkip(state);
    if (!p)
        return;
    const QString output = QDir(p->folder.path()).filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        BareLetterWriter writer(output);
        // Lays 36 texts out in five columns 100 apart and rows 20 apart: n = 7 lands at x 220, y
        // 150, and the last, n = 35, at x 20, y 270.
        for (int n = 0; n < 36; ++n)
            writer.painter().drawText(QRectF(20 + 100 * (n % 5), 130 + 20 * (n / 5), 512, 102),
                                      Qt::AlignJustify | Qt::TextWordWrap, QStringLiteral("Hb 1er Trimestre:"));
        // Finishing belongs to the iteration, so the file's completion is timed as well.
        benchmark::DoNotOptimize(writer.finish());
    }
}

} // namespace

// Each pair shares a name before the slash, which puts the application's time and its floor next
// to each other in the report. The pairs change the same rows, and those changes stay for the
// benchmarks that follow.
BENCHMARK(SiClick_ours)->Name("PregnancySi/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SiClick_bare)->Name("PregnancySi/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(TakeOver_ours)->Name("PregnancyTakeOver/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(TakeOver_bare)->Name("PregnancyTakeOver/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Checklist_ours)->Name("PrenatalChecklist/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Checklist_bare)->Name("PrenatalChecklist/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Studies_ours)->Name("StudiesForm/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Studies_bare)->Name("StudiesForm/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Sheet_ours)->Name("PrenatalSheetCP0001/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Sheet_bare)->Name("PrenatalSheetCP0001/bare")->Unit(benchmark::kMillisecond);
