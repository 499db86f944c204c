// Times each free-document layout from the chooser to the file written (the print function
// replaced by one that does nothing), a document of about 300 words, beside the same texts on
// one page of a bare QPdfWriter.
#include "BareLetterWriter.h"
#include "BenchApplication.h"
#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "documents/DocumentPrintouts.h"
#include "mainwindow/Panel.h"
#include "output/Print.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

// Four layouts are each paired with the same bare drawing. Both sides go through documents(),
// which on first use builds one shared Panel, fills its document fields and puts in a print
// function that ignores its arguments; later calls return the same pointer. layout() then times
// one DocumentPrintouts member per iteration, while Document_bare() draws the title and the text
// straight through a painter.
void printNothing(const QString&, bool) {}

// The sentence has 26 words, so twelve repeats give 312. Its trailing space keeps the last word of
// one repeat apart from the first of the next.
const QString Content = QStringLiteral("Se hace constar que la paciente acudió a consulta por molestias intermitentes, "
                                       "sin datos de alarma; se indica reposo, dieta blanda y control en una semana. ")
                            .repeated(12);

struct Documents {
    QTemporaryDir folder;
    Panel* panel = nullptr;
};

// A signed-in window whose documents page shows a document kept without a patient.
Documents* documents()
{
    // The lambda runs once per process and its result is kept, a null one included: if the
    // application was not ready the first time, later callers get null too.
    static Documents* shared = []() -> Documents* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* d = new Documents;
        // A practice already open in this process is used as it is. Otherwise one is created in
        // the temporary folder, and the raw handle returned is closed at once because nothing here
        // queries through it.
        if (!app().QelDB.IsOpen())
            sqlite3_close(BenchApplication::createPractice(d->folder.path()));
        // The coordinate layout looks for the fonts where start-up puts them.
        QString fontProblem;
        if (!FontInstaller::install(&fontProblem))
            qFatal("%s", qPrintable(fontProblem));
        Variables::MedicoID = QStringLiteral("1");
        Variables::mCurrentPacienteID.clear();
        d->panel = new Panel;
        d->panel->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        d->panel->findChild<QLineEdit*>(QStringLiteral("doc_titulo"))->setText(QStringLiteral("Constancia médica"));
        d->panel->findChild<QPlainTextEdit*>(QStringLiteral("doc_contenido"))->setPlainText(Content);
        d->panel->findChild<QLineEdit*>(QStringLiteral("doc_nombre_paciente"))->setText(QStringLiteral("Ana Pérez"));
        Variables::doc_creacion = QStringLiteral("2026-12-01");
        Variables::cen_membretado = QStringLiteral("C");
        Printing::installPrintFunction(printNothing);
        return d;
    }();
    return shared;
}

// The member pointer is a template argument, so each layout becomes a function of its own that
// BENCHMARK can register without extra arguments.
template <void (DocumentPrintouts::*Layout)()>
void layout(benchmark::State& state)
{
    Documents* d = BenchApplication::orSkip(state, documents());
    if (!d)
        return;
    d->panel->ObtenerConfig(QStringLiteral("1"));
    // ObtenerConfig ran before the loop and is not timed, but building a new DocumentPrintouts is
    // part of every iteration.
    for (auto _ : state)
        (DocumentPrintouts(*d->panel).*Layout)();
}

void Document_bare(benchmark::State& state)
{
    Documents* d = BenchApplication::orSkip(state, documents());
    if (!d)
        return;
    const QString output = QDir(d->folder.path()).filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        BareLetterWriter writer(output);
        writer.painter().drawText(QRectF(50, 130, 512, 100), Qt::AlignHCenter, QStringLiteral("Constancia médica"));
        // Content is one paragraph with no line breaks, so without TextWordWrap it would run on as
        // a single line.
        writer.painter().drawText(QRectF(20, 150, 570, 700), Qt::AlignJustify | Qt::TextWordWrap, Content);
        benchmark::DoNotOptimize(writer.finish());
    }
}

} // namespace

BENCHMARK(layout<&DocumentPrintouts::DOC0001>)->Name("DocumentDOC0001/ours")->Unit(benchmark::kMillisecond);
// The same function is registered again under each layout's name, so that every "ours" result has
// a "bare" one beside it in the report.
BENCHMARK(Document_bare)->Name("DocumentDOC0001/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&DocumentPrintouts::DOC0002>)->Name("DocumentDOC0002/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Document_bare)->Name("DocumentDOC0002/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&DocumentPrintouts::DOC0003>)->Name("DocumentDOC0003/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Document_bare)->Name("DocumentDOC0003/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(layout<&DocumentPrintouts::DOCCORDENADAS1>)->Name("DocumentDOCCORDENADAS1/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Document_bare)->Name("DocumentDOCCORDENADAS1/bare")->Unit(benchmark::kMillisecond);
