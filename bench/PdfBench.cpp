// Times the PDF layer on a printout of about thirty text items over a page template, beside the
// same texts drawn straight onto a bare QPdfWriter page. The layer's share is what it adds: the
// text boxes, the template laid under the page and the document information rewritten on close.
#include "platform/pdf/DynaPDFMBS.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fails the run at the first error: a benchmark of a failing document measures nothing.
class BenchDocument final : public pdf::DynaPDFMBS {
public:
    int Event_Error(int ErrCode, const QString& ErrMessage, int) override
    {
        // qFatal ends the process, so control does not come back here and the function needs no
        // return value.
        qFatal("PDF error %d: %s", ErrCode, qPrintable(ErrMessage));
    }
};

// One text of the printout, its box measured in points from the top left corner of the page. Both
// benchmarks read the same items, so a change here moves the two timings together.
struct Item {
    QRectF box;
    // Passed on as it is to WriteFTextEx, and used as the index into the bare benchmark's
    // alignments array, so it must stay within 0 to 3: left, centre, right, justified.
    int align;
    double size;
    // Must be a value that QFont::Weight accepts, from 1 to 1000, as the bare benchmark casts it
    // directly.
    int weight;
    QString text;
};

// Qt's fonts and paint devices need a GUI application, which the benchmarks' main does not make.
// Made on first use and kept to the end of the process.
void needGuiApplication()
{
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static rather than locals of the call.
    static int argc = 1;
    static char name[] = "solstra_bench";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so one that is already there is used as it
    // stands.
    if (!QGuiApplication::instance()) {
        // The platform plugin is loaded in the constructor below, so the variable has to be set
        // before it. A platform chosen by the caller is kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

// With zero margins the painter's origin is the corner of the paper, so item boxes need no offset.
// Letter measures 612 by 792 points.
QPageLayout letter()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
}

// Built on the first call and then shared: six heading texts, twenty drug lines and four closing
// texts, 30 items in all.
const QList<Item>& layout()
{
    static const QList<Item> items = [] {
        QList<Item> list{
            {QRectF(50, 20, 512, 20), 1, 14, 700, QStringLiteral("Clínica Sanvora")},
            {QRectF(50, 40, 512, 20), 1, 10, 300, QStringLiteral("Medicina general y especialidades")},
            {QRectF(50, 55, 512, 20), 1, 9, 300, QStringLiteral("Av. Reforma 123, Col. Centro\rTel. 555 123 4567")},
            {QRectF(20, 115, 512, 20), 0, 10, 300, QStringLiteral("Pérez Núñez María Fernanda")},
            {QRectF(29, 115, 512, 20), 2, 10, 300, QStringLiteral("5/3/2024")},
            {QRectF(50, 140, 512, 20), 0, 9, 500,
             QStringLiteral("T/A: 120/80  FC: 72  FR: 16  Temp: 36.5  Peso: 64  Talla: 1.62  IMC: 24.39")},
        };
        for (int line = 1; line <= 20; ++line)
            list.append({QRectF(42, 160 + 14 * line, 528, 14), 0, 9, 400,
                         QStringLiteral("%1.- Paracetamol 500 mg tabletas: una cada 8 horas durante %2 días").arg(line).arg(line)});
        list.append({QRectF(50, 470, 512, 120), 3, 9, 500,
                      QStringLiteral("Reposo relativo, abundantes líquidos y dieta blanda. Acudir a urgencias ante fiebre "
                                     "persistente, dificultad para respirar o dolor abdominal intenso. ")
                          .repeated(3)});
        list.append({QRectF(440, 620, 150, 30), 0, 9, 700, QStringLiteral("Próxima Cita:\r12/3/2024")});
        list.append({QRectF(50, 660, 512, 20), 1, 9, 300, QStringLiteral("Dra. Ana López · Céd. Prof. 1234567")});
        list.append({QRectF(20, 735, 570, 20), 0, 8, 500, QStringLiteral("contacto@sanvora.example · Lunes a viernes")});
        return list;
    }();
    return items;
}

// Writes the template PDF once and names the output path. The painter is declared after the
// writer, so it is destroyed first and ends the page while its device still exists.
struct Files {
    Files()
    {
        needGuiApplication();
        QPdfWriter writer(templateFile());
        writer.setPageLayout(letter());
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
        // The writer keeps its default resolution here, so the box is worked out from its own
        // width and height instead of in points.
        painter.drawText(QRectF(0, 0, writer.width(), writer.height() / 8), Qt::AlignCenter, QStringLiteral("Membrete"));
    }
    QString templateFile() const { return folder.filePath(QStringLiteral("receta.pdf")); }
    QString output() const { return folder.filePath(QStringLiteral("REC0001.pdf")); }

    QTemporaryDir folder;
};

// Both benchmarks call this before their loops. That keeps the template's creation out of the
// timings and also makes the GUI application which their fonts and writers need.
const Files& files()
{
    static const Files shared;
    return shared;
}

void Layout30Lines_ours(benchmark::State& state)
{
    const Files& paths = files();
    for (auto _ : state) {
        // A new document for each iteration, so opening, importing the template and closing are
        // all part of the measured time.
        BenchDocument document;
        document.CreateNewPDF(paths.output());
        document.SetDocInfo(4, QStringLiteral("Sanvora"));
        document.SetDocInfo(3, QStringLiteral("Sanvora Solstra"));
        document.SetDocInfo(5, QStringLiteral("Sanvora"));
        document.SetPageCoords(1);
        document.SetPageFormat(19);
        document.OpenImportFile(paths.templateFile(), 0, QString());
        document.Append();
        document.ImportPageEx(1, 1.0, 1.0);
        for (const Item& item : layout()) {
            // The weight travels in the upper bits of the style argument: 700 << 20 is 734003200.
            // It must stay below 2048 or the shift no longer fits a 32-bit int.
            document.SetFont(QStringLiteral("Times"), item.weight << 20, item.size, true, 2);
            document.WriteFTextEx(item.box.x(), item.box.y(), item.box.width(), item.box.height(), item.align, item.text);
        }
        document.SetStrokeColor(pdf::DynaPDFMBS::RGB(58, 100, 154));
        document.SetLineWidth(1);
        document.MoveTo(20, 728);
        document.LineTo(592, 728);
        document.StrokePath();
        document.EndPage();
        benchmark::DoNotOptimize(document.CloseFile());
    }
}

void Layout30Lines_bare(benchmark::State& state)
{
    const Files& paths = files();
    // The order follows the codes in Item::align, so code 2 picks AlignRight.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (auto _ : state) {
        QPdfWriter writer(paths.output());
        // At 72 dots per inch one device unit is one point, which lets the item boxes be used
        // unscaled. It must be set before the painter begins.
        writer.setResolution(72);
        writer.setPageLayout(letter());
        QPainter painter(&writer);
        for (const Item& item : layout()) {
            QFont font(QStringLiteral("Liberation Serif"));
            font.setWeight(QFont::Weight(item.weight));
            font.setPointSizeF(item.size);
            painter.setFont(font);
            painter.drawText(item.box, int(alignments[item.align]) | Qt::TextWordWrap, item.text);
        }
        painter.setPen(QPen(QColor(58, 100, 154), 1));
        painter.drawLine(QPointF(20, 728), QPointF(592, 728));
        // Ending explicitly keeps the writing of the PDF inside the iteration and hands its result
        // to the benchmark.
        benchmark::DoNotOptimize(painter.end());
    }
}

} // namespace

BENCHMARK(Layout30Lines_ours)->Name("Layout30Lines/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Layout30Lines_bare)->Name("Layout30Lines/bare")->Unit(benchmark::kMillisecond);
