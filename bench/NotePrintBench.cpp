// Times the progress-note printouts from the press on the print icon to the file written (the
// print function replaced by one that does nothing): the gynaecology note on two full pages and
// the ophthalmology note with every field, beside the same texts on a bare QPdfWriter.
#include "BareLetterWriter.h"
#include "BenchApplication.h"
#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoryControls.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "output/Print.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

// The same key goes into both inserts and into Variables::mCurrentPacienteID. It lies above the
// 50,000 patient keys the other benchmarks insert, so it does not clash when this one shares their
// database.
const QString PatientId = QStringLiteral("900101");

// Takes the place of the real print function, so a timed press still pays for laying out and
// writing the file but never for a printer.
void printNothing(const QString&, bool) {}

// About `length` characters of clinical text.
QString clinicalText(int length)
{
    const QString sentence = QStringLiteral("Paciente refiere evolución favorable, sin fiebre ni datos de alarma; "
                                            "tolera la vía oral y se mantiene el manejo indicado. ");
    // The division rounds down, so one extra copy guarantees enough text before the cut. The
    // sentence has 122 characters: for 300, 300 / 122 + 1 = 3 copies give 366, trimmed to 300.
    return sentence.repeated(length / int(sentence.size()) + 1).left(length);
}

struct Note {
    QTemporaryDir folder;
    Panel* panel = nullptr;
    // Kept in the order of the fill() calls, which is also the order the bare writer draws them
    // in.
    QStringList generalTexts;       // what NE0001 prints, for the bare writer
    QStringList ophthalmologyTexts; // what NE0002 prints
};

void fill(Panel& panel, const char* control, const QString& text, QStringList& printed)
{
    // Setting the control and recording the text in one step keeps the page and the bare writer on
    // identical content. The control is found by its object name.
    HistoryControls::setText(panel.notas().findChild<QWidget*>(QLatin1String(control)), text);
    printed << text;
}

// The application, a practice database (this benchmark's own unless another made one), both
// logos and a signed-in window showing one note of one patient.
Note* note()
{
    // The lambda runs once, however often the benchmarks are re-entered to settle their iteration
    // counts. A null result is remembered too.
    static Note* shared = []() -> Note* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* n = new Note;
        // The raw handle is closed at once because the inserts below go through the application's
        // own QelDB.
        if (!app().QelDB.IsOpen())
            sqlite3_close(BenchApplication::createPractice(n->folder.path()));
        QelDatabase& database = app().QelDB;
        // The second insert runs only if the first succeeded, so the message printed belongs to
        // the statement that failed. A failure ends the process, as there would be no note to
        // time.
        if (!database.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, "
                                                "paciente_genero, creacion) VALUES (?, 'Pérez López', 'Ana', 'Femenino', "
                                                "'2026-03-15 09:00:00')"),
                                 {PatientId})
            || !database.SQLExecute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) "
                                                   "VALUES (900101, 1, ?, '2026-03-15')"),
                                    {PatientId}))
            qFatal("%s", qPrintable(database.ErrorMessage()));
        Variables::MedicoID = QStringLiteral("1");
        Variables::cen_membretado = QStringLiteral("C");
        QImage logo(1200, 160, QImage::Format_RGB32);
        logo.fill(QColor(200, 220, 240));
        Variables::log1 = logo;
        // scaled() ignores the aspect ratio by default, so this logo is squeezed to exactly 400 by
        // 160.
        Variables::log2 = logo.scaled(400, 160);
        n->panel = new Panel;
        n->panel->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        Variables::mCurrentPacienteID = PatientId;
        n->panel->notas().openForCurrentPatient();

        for (const char* control : {"ne_ta1", "ne_ta2", "ne_fc", "ne_fr", "ne_temp", "ne_peso", "ne_talla", "ne_imc",
                                    "ne_cintura", "ne_cadera", "ne_icc"}) {
            fill(*n->panel, control, QStringLiteral("120"), n->generalTexts);
            // These eleven values belong to both printouts. The control is already set, so only
            // the second list still needs the text.
            n->ophthalmologyTexts << QStringLiteral("120");
        }
        fill(*n->panel, "ne_nota_medica", clinicalText(3000), n->generalTexts);
        fill(*n->panel, "ne_nota_indicaciones", clinicalText(3000), n->generalTexts);
        for (const char* control : {"ne_dx1", "ne_dx2", "ne_dx3", "ne_dx4", "ne_dx5"})
            fill(*n->panel, control, QStringLiteral("Cefalea tensional episódica"), n->generalTexts);
        for (const char* control : {"ne_gestacion", "ne_edadestimada", "ne_trimestre"})
            fill(*n->panel, control, QStringLiteral("12 semanas y 3 días"), n->generalTexts);
        // These two must stay the last general texts: NE0001_bare begins its second page two
        // entries before the end of the list.
        fill(*n->panel, "ne_ef", clinicalText(2500), n->generalTexts);
        fill(*n->panel, "ne_exa_lab", clinicalText(2500), n->generalTexts);
        // At 300 characters each, these fifteen texts pass the 100-character limit in bare() and
        // get its tall boxes.
        for (const char* control : {"ne_ofta_exp", "ne_ofta_anexos", "ne_ofta_anexos1", "ne_ofta_orbi", "ne_ofta_orbi1",
                                    "ne_ofta_palpebral", "ne_ofta_palpebral1", "ne_ofta_pelicula", "ne_ofta_pelicula1",
                                    "ne_ofta_sa", "ne_ofta_sa1", "ne_ofta_sp", "ne_ofta_sp1", "ne_ofta_mo",
                                    "ne_ofta_mo1"})
            fill(*n->panel, control, clinicalText(300), n->ophthalmologyTexts);
        for (const char* control : {"ne_ofta_av1", "ne_ofta_av2", "ne_ofta_avcc1", "ne_ofta_avcc2",
                                    "ne_ofta_refraccion1", "ne_ofta_refraccion2", "ne_ofta_acomodacion",
                                    "ne_ofta_fotomotor"})
            fill(*n->panel, control, QStringLiteral("20/20"), n->ophthalmologyTexts);
        Printing::installPrintFunction(printNothing);
        return n;
    }();
    return shared;
}

void pressPrint(benchmark::State& state, int specialty)
{
    // The setup happens here, ahead of the loop, so its cost is never part of a measurement.
    Note* n = BenchApplication::orSkip(state, note());
    if (!n)
        return;
    // Both values are shared by the whole process and other benchmarks change them, so they are
    // set again before each run.
    app().Especialidad = specialty;
    Variables::mCurrentPacienteID = PatientId;
    for (auto _ : state)
        n->panel->notas().Canvas80_MouseDown();
}

void NE0001_ours(benchmark::State& state)
{
    pressPrint(state, 1);
}

void NE0002_ours(benchmark::State& state)
{
    pressPrint(state, 2);
}

// The texts in boxes down the page, word-wrapped, straight onto the writer: long texts in
// 570-point boxes, short ones on lines of their own; a new page after `firstPageTexts`.
void bare(benchmark::State& state, const QStringList& texts, int firstPageTexts)
{
    Note* n = BenchApplication::orSkip(state, note());
    if (!n)
        return;
    const QString output = QDir(n->folder.path()).filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        // The writer is built inside the loop, so each iteration pays for opening, drawing and
        // finishing a whole file, as a press on the icon does.
        BareLetterWriter writer(output);
        double y = 20;
        for (int i = 0; i < texts.size(); ++i) {
            // An index that is never reached, such as -1, keeps everything on one page.
            if (i == firstPageTexts) {
                writer.newPage();
                y = 20;
            }
            // The height depends on length alone. The first general page holds 19 short texts and
            // 2 long ones: 19 * 10 + 2 * 120 = 430, so y runs from 20 to 450.
            const double height = texts[i].size() > 100 ? 120 : 10;
            writer.painter().drawText(QRectF(20, y, 570, height), Qt::AlignJustify | Qt::TextWordWrap, texts[i]);
            y += height;
        }
        benchmark::DoNotOptimize(writer.finish());
    }
}

void NE0001_bare(benchmark::State& state)
{
    const Note* n = note();
    // The general list has 23 texts (11 + 2 + 5 + 3 + 2), so the break falls at index 21, before
    // ne_ef. Without a note the list is empty and bare() returns before using it.
    bare(state, n ? n->generalTexts : QStringList(), n ? int(n->generalTexts.size()) - 2 : 0);
}

void NE0002_bare(benchmark::State& state)
{
    const Note* n = note();
    bare(state, n ? n->ophthalmologyTexts : QStringList(), -1);
}

} // namespace

// The part of the name before the slash pairs each printout with its bare counterpart.
BENCHMARK(NE0001_ours)->Name("NotePrintNE0001/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(NE0001_bare)->Name("NotePrintNE0001/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(NE0002_ours)->Name("NotePrintNE0002/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(NE0002_bare)->Name("NotePrintNE0002/bare")->Unit(benchmark::kMillisecond);
