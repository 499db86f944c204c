// Times the prescription written into the practice's PDF form with a long note: 150 drug lines,
// 150 treatment lines, and 12 lines with emoji (characters no font draws), beside a bare fill of
// the same form with the same values: qpdf writes them and draws their appearances, choosing no
// font for any character.
#include "BenchApplication.h"
#include "SilentDesktop.h"

#include "PdfTestFiles.h"

#include "prescriptions/FormPrescription.h"
#include "prescriptions/PrintedPrescription.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

constexpr int LongNote = 150;
constexpr int EmojiLines = 12;

PrintedPrescription prescription()
{
    PrintedPrescription printed;
    printed.surnames = QStringLiteral("Pérez Núñez");
    printed.givenNames = QStringLiteral("María Fernanda");
    printed.age = QStringLiteral("34 años");
    printed.address = QStringLiteral("Av. Reforma 123, Col. Centro");
    printed.date = QStringLiteral("2024-03-05");
    printed.vitalSigns = {QStringLiteral("120/80"), QStringLiteral("72"), QStringLiteral("16"), QStringLiteral("36.5"),
                          QStringLiteral("64"), QStringLiteral("1.62")};
    return printed;
}

QString drugLines()
{
    QList<FormPrescription::DrugLine> lines;
    for (int line = 0; line < LongNote; ++line)
        lines.append({QStringLiteral("PARACETAMOL %1 TABLETAS 500 MG").arg(line),
                      QStringLiteral("Tomar una cada 8 horas durante 7 días")});
    return FormPrescription::drugLinesText(lines);
}

QString treatmentLines()
{
    QStringList lines;
    for (int line = 0; line < LongNote; ++line)
        lines.append(QStringLiteral("%1. Reposo relativo, abundantes líquidos y dieta blanda").arg(line + 1));
    return lines.join(QLatin1Char('\r'));
}

QString emojiLines()
{
    return QStringList(EmojiLines, QStringLiteral("Control 🩺 sin fiebre, todo bien 👍🏽")).join(QLatin1Char('\r'));
}

// The form the practice supplies, with the eight fields the prescription fills, written where the
// printout looks for it while a benchmark runs.
class SuppliedForm {
public:
    SuppliedForm()
    {
        std::vector<PdfTestFiles::FormField> fields = {{QStringLiteral("ne_nota_receta"), QRectF(60, 200, 490, 500), true}};
        double left = 60;
        for (const char* name : {"paciente", "fecha", "edad", "peso", "talla", "temp", "direccion"}) {
            fields.push_back({QLatin1String(name), QRectF(left, 120, 60, 20)});
            left += 70;
        }
        if (!QDir().mkpath(QFileInfo(FormPrescription::formFile()).path())
            || !PdfTestFiles::writeForm(FormPrescription::formFile(), fields))
            qFatal("cannot write %s", qPrintable(FormPrescription::formFile()));
    }
    ~SuppliedForm() { QFile::remove(FormPrescription::formFile()); }
};

// Our application object, which tells where the form is, with a desktop that opens nothing.
QCoreApplication* application()
{
    static QCoreApplication* ours = []() -> QCoreApplication* {
        if (!BenchApplication::ready())
            return nullptr;
        platform::installDesktop(std::make_unique<SilentDesktop>());
        return QCoreApplication::instance();
    }();
    return ours;
}

void ours(benchmark::State& state, const QString& note)
{
    if (!BenchApplication::orSkip(state, application()))
        return;
    const SuppliedForm form;
    const PrintedPrescription printed = prescription();
    for (auto _ : state)
        FormPrescription::ImprimirCero(printed, note, QStringLiteral("Dra. Ana López"));
}

// The same values written and drawn by qpdf into a copy of the same form.
void bare(benchmark::State& state, const QString& note)
{
    const SuppliedForm form;
    const PrintedPrescription printed = prescription();
    const std::map<std::string, QString> values = {
        {"ne_nota_receta", note}, {"paciente", printed.patientName()}, {"fecha", QStringLiteral("5/3/2024")},
        {"edad", printed.age}, {"peso", printed.vitalSigns.value(4)}, {"talla", printed.vitalSigns.value(5)},
        {"temp", printed.vitalSigns.value(3)}, {"direccion", printed.address}};
    QTemporaryDir folder;
    const std::string output = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("receta_medica.pdf"))).toStdString();
    for (auto _ : state) {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(FormPrescription::formFile()).constData());
        QPDFAcroFormDocumentHelper fields(pdf);
        for (QPDFFormFieldObjectHelper& field : fields.getFormFields()) {
            const auto value = values.find(field.getFullyQualifiedName());
            if (value != values.end())
                field.setV(value->second.toStdString(), true);
        }
        fields.generateAppearancesIfNeeded();
        QPDFWriter writer(pdf, output.c_str());
        writer.write();
    }
}

} // namespace

BENCHMARK_CAPTURE(ours, drugs, drugLines())->Name("PrescriptionForm150DrugLines/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare, drugs, drugLines())->Name("PrescriptionForm150DrugLines/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, treatment, treatmentLines())
    ->Name("PrescriptionForm150TreatmentLines/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare, treatment, treatmentLines())
    ->Name("PrescriptionForm150TreatmentLines/bare")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, emoji, emojiLines())->Name("PrescriptionFormEmojiLines/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare, emoji, emojiLines())->Name("PrescriptionFormEmojiLines/bare")->Unit(benchmark::kMillisecond);
