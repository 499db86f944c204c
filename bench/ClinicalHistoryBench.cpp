// Times the clinical-history printouts from the press on the print icon to the file written
// (the print function replaced by one that does nothing), every field filled with a text of a
// few hundred words, beside the same texts drawn on two pages of a bare QPdfWriter.
#include "BareLetterWriter.h"
#include "BenchApplication.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoriaClinicaPage.h"
#include "history/HistoryColumns.h"
#include "mainwindow/Panel.h"
#include "output/Print.h"
#include "patients/PacientesPage.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

const QString PatientId = QStringLiteral("900001");

void printNothing(const QString&, bool) {}

// A clinical text of about 300 words.
QString longText(const char* column)
{
    return QStringLiteral("%1: paciente refiere evolución de varios días con molestias intermitentes, sin datos "
                          "de alarma; se indica vigilancia, dieta blanda y control en una semana. ")
        .arg(QLatin1String(column))
        .repeated(12);
}

struct History {
    QTemporaryDir folder;
    Panel* panel = nullptr;
    QStringList texts; // every value shown, for the bare writer
};

// The application, a practice database (this benchmark's own unless another made one) and a
// signed-in window showing one patient whose every history column is filled.
History* history()
{
    static History* shared = []() -> History* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* h = new History;
        if (!app().QelDB.IsOpen())
            sqlite3_close(BenchApplication::createPractice(h->folder.path()));
        QStringList assignments;
        QVariantList values;
        for (const auto* group : {&HistoryColumns::familyAndHabits(), &HistoryColumns::adultHistory(),
                                  &HistoryColumns::ophthalmology(), &HistoryColumns::vitalsToTreatment()}) {
            for (const auto& [column, control] : *group) {
                assignments << QStringLiteral("\"%1\"=?").arg(QLatin1String(column));
                values << longText(column);
                h->texts << longText(column);
            }
        }
        values << PatientId;
        app().QelDB.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, "
                                              "creacion) VALUES (?, 'Pérez López', 'Ana', '2026-03-15 09:00:00')"),
                               {PatientId});
        if (!app().QelDB.SQLExecute(
                QStringLiteral("UPDATE paciente SET %1 WHERE paciente_ID=?").arg(assignments.join(QLatin1Char(','))), values))
            qFatal("%s", qPrintable(app().QelDB.ErrorMessage()));
        Variables::MedicoID = QStringLiteral("1");
        h->panel = new Panel;
        h->panel->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        Printing::installPrintFunction(printNothing);
        return h;
    }();
    return shared;
}

void pressPrint(benchmark::State& state, int specialty)
{
    History* h = BenchApplication::orSkip(state, history());
    if (!h)
        return;
    app().Especialidad = specialty;
    Variables::mCurrentPacienteID = PatientId;
    h->panel->pacientes().PacientesMostrarFicha(PatientId);
    h->panel->historia().openForCurrentPatient();
    for (auto _ : state)
        h->panel->historia().Canvas94_MouseDown();
}

void HC0001_ours(benchmark::State& state)
{
    pressPrint(state, 1);
}

void HC0002_ours(benchmark::State& state)
{
    pressPrint(state, 2);
}

// The same texts in two columns of boxes over two pages, word-wrapped, straight onto the writer.
void ClinicalHistory_bare(benchmark::State& state)
{
    History* h = BenchApplication::orSkip(state, history());
    if (!h)
        return;
    const QString output = QDir(h->folder.path()).filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        BareLetterWriter writer(output);
        const int perPage = (int(h->texts.size()) + 1) / 2;
        for (int i = 0; i < h->texts.size(); ++i) {
            if (i == perPage)
                writer.newPage();
            const int slot = i % perPage;
            const QRectF box(slot % 2 == 0 ? 20 : 310, 20 + (slot / 2) * (740.0 / ((perPage + 1) / 2)), 280, 100);
            writer.painter().drawText(box, Qt::AlignJustify | Qt::TextWordWrap, h->texts[i]);
        }
        benchmark::DoNotOptimize(writer.finish());
    }
}

} // namespace

BENCHMARK(HC0001_ours)->Name("ClinicalHistoryHC0001/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ClinicalHistory_bare)->Name("ClinicalHistoryHC0001/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(HC0002_ours)->Name("ClinicalHistoryHC0002/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ClinicalHistory_bare)->Name("ClinicalHistoryHC0002/bare")->Unit(benchmark::kMillisecond);
