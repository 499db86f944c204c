/*
 * Fills a practice database with generated records and puts a main window on it, once per process.
 * All values come from row numbers through remainders, so each run gets the same data. practice()
 * creates the file, writes patients and notes, then the long history, templates and value list,
 * and builds the window last, so it opens on full tables. Each filling step is one transaction on
 * the bare connection.
 */
#include "BenchPractice.h"

#include "BenchApplication.h"
#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/Panel.h"

#include <sqlcipher/sqlite3.h>

namespace {

constexpr int Patients = 50000;
constexpr int NotesPerPatient = 5;
constexpr int LongHistory = 500;
constexpr int Templates = 5000;
constexpr int Values = 3000;

// The remainders by 7 below rely on this array having exactly seven entries.
const char* const Diagnoses[] = {"Diabetes mellitus tipo 2", "Hipertensión arterial", "Migraña sin aura",
                                 "Asma bronquial", "Gastritis crónica", "Lumbalgia mecánica", "Rinitis alérgica"};

// A clinical text of a few lines, as the history and the notes hold them.
QByteArray clinicalText(int seed)
{
    QByteArray text;
    // Texts repeat after 97 seeds; seed 100 gives 3, 4, 5 and 6 days in its four sentences.
    for (int line = 0; line < 4; ++line)
        text += "Paciente refiere evolución " + QByteArray::number(seed % 97 + line)
            + " días con molestias intermitentes; exploración sin datos de alarma. ";
    return text;
}

// Patient 1's long history, the template table and one long value list, after the patients
// and their notes.
void fillTemplatesAndValues(sqlite3* db)
{
    // Continues the note ids where fillPatientsAndNotes stopped, so that must have run first:
    // 50,000 x 5 = 250,000, and the first note here gets 250,001.
    int lastNoteId = Patients * NotesPerPatient;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* note = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo, ne_ta, ne_ta2, ne_peso, "
                           "ne_dx_uno) VALUES (?, ?, 1, ?, 'Control prenatal', '120', '80', '64.5', ?)", -1, &note, nullptr);
    // Patient 1 already has notes 1 to 5, so numbers 6 to 500 add 495 more.
    for (int n = NotesPerPatient + 1; n <= LongHistory; ++n) {
        sqlite3_bind_int(note, 1, ++lastNoteId);
        sqlite3_bind_int(note, 2, n);
        // Note 6 is dated 2016-07-07 09:00:00. Years run from 2010 to 2024, and days stop at 28 so
        // that the date exists in every month.
        bindText(note, 3, QStringLiteral("20%1-%2-%3 09:00:00").arg(10 + n % 15).arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(n % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8());
        bindText(note, 4, Diagnoses[n % 7]);
        sqlite3_step(note);
        // Makes the statement ready to run again; its bindings stay until the next pass replaces
        // them.
        sqlite3_reset(note);
    }
    sqlite3_finalize(note);

    sqlite3_stmt* sample = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO plantillas (pl_codigo, pl_nombre, pl_contendio) VALUES (?, ?, ?)", -1, &sample, nullptr);
    for (int t = 1; t <= Templates; ++t) {
        // Every third template is a "NOTA-": 12 gives "NOTA-12", 13 gives "USG-13".
        bindText(sample, 1, (t % 3 ? "USG-" : "NOTA-") + QByteArray::number(t));
        bindText(sample, 2, "Plantilla de reporte " + QByteArray::number(t));
        bindText(sample, 3, clinicalText(t));
        sqlite3_step(sample);
        sqlite3_reset(sample);
    }
    sqlite3_finalize(sample);

    sqlite3_stmt* value = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO menu_valores (categoria, nombre) VALUES ('dx', ?)", -1, &value, nullptr);
    for (int v = 1; v <= Values; ++v) {
        // The number keeps the 3,000 names distinct although only seven diagnoses take turns:
        // entry 1 is "Hipertensión arterial 1".
        bindText(value, 1, QByteArray(Diagnoses[v % 7]) + ' ' + QByteArray::number(v));
        sqlite3_step(value);
        sqlite3_reset(value);
    }
    sqlite3_finalize(value);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace

void fillPatientsAndNotes(sqlite3* db)
{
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
    // Runs on across patients: patient 1 has ids 1 to 5, patient 2 starts at 6 and the last id is
    // 250,000, which the long history builds on.
    int noteId = 0;
    for (int p = 1; p <= Patients; ++p) {
        const QByteArray text = clinicalText(p);
        sqlite3_bind_int(patient, 1, p);
        // Patient 1000 is "Apellido23 Segundo61". Each part repeats, but the pair doesn't: 977 and
        // 313 are primes and their product is larger than the number of patients.
        bindText(patient, 2, "Apellido" + QByteArray::number(p % 977) + " Segundo" + QByteArray::number(p % 313));
        bindText(patient, 3, "Nombre" + QByteArray::number(p));
        // Day, month and year without leading zeros, unlike the other dates: patient 1 is born on
        // 2/2/1941.
        bindText(patient, 4, QByteArray::number(p % 28 + 1) + '/' + QByteArray::number(p % 12 + 1) + '/'
                                 + QByteArray::number(1940 + p % 80));
        bindText(patient, 5, p % 2 ? "Femenino" : "Masculino");
        // Patient 1 is created at 2016-02-02 10:01:00; years run from 2015 to 2025.
        bindText(patient, 6, QStringLiteral("20%1-%2-%3 10:%4:00")
                                 .arg(15 + p % 11)
                                 .arg(p % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(p % 28 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(p % 60, 2, 10, QLatin1Char('0'))
                                 .toUtf8());
        bindText(patient, 7, Diagnoses[p % 7]);
        // The shift by 3 keeps the second diagnosis different from the first.
        bindText(patient, 8, Diagnoses[(p + 3) % 7]);
        bindText(patient, 9, QByteArray::number(p % 5));
        bindText(patient, 10, text);
        bindText(patient, 11, text);
        bindText(patient, 12, text);
        bindText(patient, 13, "55 " + QByteArray::number(10000000 + p));
        bindText(patient, 14, "Calle " + QByteArray::number(p % 400) + " número " + QByteArray::number(p % 90));
        sqlite3_step(patient);
        sqlite3_reset(patient);
        for (int n = 1; n <= NotesPerPatient; ++n) {
            sqlite3_bind_int(note, 1, ++noteId);
            sqlite3_bind_int(note, 2, n);
            sqlite3_bind_int(note, 3, p);
            // Notes 1 to 5 fall in February to June, so a patient's note numbers follow the dates.
            bindText(note, 4, QStringLiteral("2025-%1-%2").arg(n + 1, 2, 10, QLatin1Char('0')).arg(p % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8());
            bindText(note, 5, "Consulta de control");
            bindText(note, 6, clinicalText(noteId));
            bindText(note, 7, Diagnoses[(p + n) % 7]);
            bindText(note, 8, Diagnoses[(p * n) % 7]);
            sqlite3_step(note);
            sqlite3_reset(note);
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(note);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}


void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    // The copy is needed because callers pass temporaries, which are gone before the statement is
    // stepped.
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The result of the first call is kept, null included, so a later call never builds a second
// practice.
Practice* practice()
{
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        p->bare = BenchApplication::createPractice(p->folder.path());
        fillPatientsAndNotes(p->bare);
        fillTemplatesAndValues(p->bare);
        // Set before the Panel is constructed, so the window is built with this id in place.
        Variables::MedicoID = QStringLiteral("1");
        p->panel = new Panel;
        p->panel->resize(1238, 714);
        p->panel->show();
        // Handles the queued show events now, outside any benchmark's timing.
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}
