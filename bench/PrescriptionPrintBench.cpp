// Times the prescription printouts on the prescriptions benchmark's practice, the print function
// replaced by one that does nothing: each layout with a drug table of 10 lines, the whole chain
// of the print icon (save, reload, drug-line query, print lists, layout, file) and a table of 200
// lines, beside the same texts on one page of a bare QPdfWriter.
#include "BareLetterWriter.h"
#include "BenchApplication.h"
#include "PrescriptionsBench.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "output/Print.h"
#include "prescriptions/PrescriptionPrintouts.h"
#include "prescriptions/RecetasPage.h"
#include "widgets/RecordList.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Has the signature installPrintFunction expects and ignores the file it is given, so the timings
// end where printing would begin.
void printNothing(const QString&, bool) {}

constexpr int ShortTable = 10;
constexpr int LongTable = 200;
// Patient 25000's second newest prescription, given the long table.
constexpr int LongPrescription = PrescriptionsBench::NewestPrescription - 1;

void addLines(int prescription, int lines)
{
    QelDatabase& db = app().QelDB;
    // count(*) returns one row even when nothing matches, so a prescription without lines reads as
    // 0.
    const int stored = db.SQLSelect(QStringLiteral("SELECT count(*) AS n FROM detalles_recetas WHERE id_receta=?"),
                                    {prescription})
                           ->Integer(QStringLiteral("n"));
    for (int line = stored; line < lines; ++line) {
        db.SQLExecute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (?, ?, ?)"),
                      {prescription, QStringLiteral("PARACETAMOL %1 TABLETAS 500 MG").arg(line),
                       QStringLiteral("Tomar una cada 8 horas durante 7 días")});
    }
}

// The window with patient 25000's prescription of `lines` drug lines shown, printed without the
// print dialog in letterhead mode "C".
Panel* shown(int prescription)
{
    // The setup runs once for the process, and a null result is kept too. Only the selection
    // further down is repeated for each benchmark.
    static Panel* panel = []() -> Panel* {
        Panel* p = PrescriptionsBench::panel();
        if (!p)
            return nullptr;
        // A missing font would change what the layouts measure, so a failed installation ends the
        // run.
        QString fontProblem;
        if (!FontInstaller::install(&fontProblem))
            qFatal("%s", qPrintable(fontProblem));
        // Both prescriptions get their lines before either is selected, so the first selection
        // already finds complete tables.
        addLines(PrescriptionsBench::NewestPrescription, ShortTable);
        addLines(LongPrescription, LongTable);
        p->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        Variables::cen_membretado = QStringLiteral("C");
        Variables::pedad2 = QStringLiteral("34 años");
        Printing::installPrintFunction(printNothing);
        // The coordinate layouts print every text item.
        app().QelDB.SQLExecute(QStringLiteral("UPDATE config SET receta_tx_imprimir='Si', "
                                              "receta_ef_personalizar='TITULOS FechaHora DX NOTA TA FC Medico Firma' "
                                              "WHERE ID=1"));
        // The UPDATE went straight to the database, so the window has to read its configuration
        // again for the new print settings to count.
        p->ObtenerConfig(QStringLiteral("1"));
        return p;
    }();
    // The window is shared, so an earlier benchmark may have left the other prescription selected.
    // Selecting on each call makes the result independent of the order in which benchmarks run.
    if (panel) {
        auto* list = panel->recetas().findChild<RecordList*>(QStringLiteral("ListboxRecetas"));
        list->selectRowByTag(QVariant(qint64(prescription)));
    }
    return panel;
}

// Taking the layout as a template argument gives each one a function of its own with the signature
// BENCHMARK needs. The prescription is the one with the short table unless another is named.
template <void (PrescriptionPrintouts::*Layout)(), int Prescription = PrescriptionsBench::NewestPrescription>
void layout(benchmark::State& state)
{
    // The prescription is selected here, before the loop, so showing it is not part of the time.
    Panel* panel = BenchApplication::orSkip(state, shown(Prescription));
    if (!panel)
        return;
    // Each pass makes a new PrescriptionPrintouts, so nothing kept in that object carries over
    // from one printout to the next.
    for (auto _ : state)
        (PrescriptionPrintouts(*panel).*Layout)();
}

void PrintIcon_ours(benchmark::State& state)
{
    Panel* panel = BenchApplication::orSkip(state, shown(PrescriptionsBench::NewestPrescription));
    if (!panel)
        return;
    // layout<> gets its layout as a template argument, whereas printShownPrescription is called
    // without one, so the name is put in the application's setting first.
    app().ImpresionReceta_nombre = QStringLiteral("REC0001");
    for (auto _ : state)
        PrescriptionPrintouts(*panel).printShownPrescription();
}

// The bare floor: the header, the patient block and the table's texts on one QPdfWriter page.
void bare(benchmark::State& state, int lines)
{
    // A folder for each run, removed on return. The writers live inside the loop, so they are gone
    // by then.
    QTemporaryDir folder;
    const QString output = QDir(folder.path()).filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        BareLetterWriter writer(output);
        QPainter& painter = writer.painter();
        painter.drawText(QRectF(50, 10, 512, 20), Qt::AlignHCenter, QStringLiteral("Clínica Sanvora"));
        painter.drawText(QRectF(20, 115, 512, 20), Qt::AlignLeft, QStringLiteral("Apellido1 Nombre25000"));
        painter.drawText(QRectF(20, 140, 570, 10), Qt::AlignLeft, QStringLiteral("TA: 120/80  Peso: 70  Talla: 170"));
        for (int line = 0; line < lines; ++line) {
            if (line > 0 && line % 40 == 0)
                writer.newPage();
            // The row restarts at y 150 on each page. The fortieth row starts at 774 and ends at
            // 790.
            const double y = 150 + (line % 40) * 16;
            // The drug's column runs from x 58 to 268, exactly where the column with its
            // directions begins.
            painter.drawText(QRectF(58, y, 210, 16), Qt::AlignLeft | Qt::TextWordWrap,
                             QStringLiteral("PARACETAMOL %1 TABLETAS 500 MG").arg(line));
            painter.drawText(QRectF(268, y, 250, 16), Qt::AlignLeft | Qt::TextWordWrap,
                             QStringLiteral("Tomar una cada 8 horas durante 7 días"));
        }
        benchmark::DoNotOptimize(writer.finish());
    }
}

// BENCHMARK needs a function that takes the state alone, so the two table lengths get a wrapper
// each.
void Short_bare(benchmark::State& state)
{
    bare(state, ShortTable);
}

void Long_bare(benchmark::State& state)
{
    bare(state, LongTable);
}

} // namespace

BENCHMARK(layout<&PrescriptionPrintouts::REC0001>)->Name("PrescriptionREC0001/ours")->Unit(benchmark::kMillisecond);
// The same floor is registered again under each layout's name, so that each result is followed by
// its own comparison.
BENCHMARK(Short_bare)->Name("PrescriptionREC0001/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&PrescriptionPrintouts::REC0002>)->Name("PrescriptionREC0002/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Short_bare)->Name("PrescriptionREC0002/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&PrescriptionPrintouts::REC0010>)->Name("PrescriptionREC0010/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Short_bare)->Name("PrescriptionREC0010/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&PrescriptionPrintouts::REC0011>)->Name("PrescriptionREC0011/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Short_bare)->Name("PrescriptionREC0011/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&PrescriptionPrintouts::REC0012>)->Name("PrescriptionREC0012/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Short_bare)->Name("PrescriptionREC0012/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&PrescriptionPrintouts::REC0013>)->Name("PrescriptionREC0013/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Short_bare)->Name("PrescriptionREC0013/bare")->Unit(benchmark::kMillisecond);
// Compared with PrescriptionREC0001, this shows what saving, reloading and querying add to the
// same layout.
BENCHMARK(PrintIcon_ours)->Name("PrescriptionPrintIcon/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Short_bare)->Name("PrescriptionPrintIcon/bare")->Unit(benchmark::kMillisecond);
// The comma between the template arguments is accepted because BENCHMARK is a variadic macro; an
// older one with a single parameter would reject it.
BENCHMARK(layout<&PrescriptionPrintouts::REC0002, LongPrescription>)
    ->Name("PrescriptionLongTable/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Long_bare)->Name("PrescriptionLongTable/bare")->Unit(benchmark::kMillisecond);
