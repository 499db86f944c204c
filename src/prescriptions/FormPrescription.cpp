/*
 * Fills the practice's PDF form with one prescription and opens the filled copy in the desktop's
 * viewer. The form is imported into a new document, its first page is opened for editing, and the
 * fields are looked up by name and set. The output file is opened only once the page is ended, and
 * closing it decides whether the viewer is started. The text for the note field comes in ready
 * made; drugLinesText builds it from drug lines.
 */
#include "prescriptions/FormPrescription.h"

#include "output/MyDynaPDFMBS.h"
#include "output/RecordDate.h"
#include "output/SuppliedPdf.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "prescriptions/PrintedPrescription.h"

#include <QCoreApplication>
#include <QDir>

namespace FormPrescription {

namespace {

// Names both the form beside the application and the filled copy; the different folders keep them
// apart.
const QString FormName = QStringLiteral("receta_medica.pdf");
enum DocumentInformation { Author = 0, Creator = 1, Title = 5 };
constexpr int ImportEverything = 0x0FFFFFFE;
enum FieldAlignment { Left = 0, Centred = 1 };

// One form field to fill: the name it is looked up by, its text and its alignment.
struct Field {
    const char* name;
    QString value;
    FieldAlignment alignment;
};

} // namespace

QString formFile()
{
    // Resolved from the executable's folder, so the working directory does not matter.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PDF/") + FormName);
}

QString drugLinesText(const QList<DrugLine>& lines)
{
    // Each line both starts and ends with a carriage return, so two drugs are parted by a blank
    // line: A/1 and B/2 give "\rA\r1\r\rB\r2\r". No lines give an empty text.
    QString text;
    for (const DrugLine& line : lines)
        text += QLatin1Char('\r') + line.med + QLatin1Char('\r') + line.pres + QLatin1Char('\r');
    return text;
}

void ImprimirCero(const PrintedPrescription& prescription, const QString& note, const QString& author)
{
    if (!SuppliedPdf::formFound(formFile()))
        return;
    MyDynaPDFMBS document;
    const QString folder = platform::folders().privateTemporary();
    // Without the private temporary folder there is nowhere to write: OpenOutputFile says so.
    const QString output = folder.isEmpty() ? QString() : QDir(folder).filePath(FormName);

    document.CreateNewPDF();
    document.SetDocInfo(Creator, QStringLiteral("Sanvora"));
    document.SetDocInfo(Title, QStringLiteral("Nota Medica"));
    document.SetDocInfo(Author, author);
    document.SetViewerPreferences(pdf::DynaPDFMBS::DisplayDocTitle, 0);
    // Set before the import, which these flags govern.
    document.SetImportFlags(ImportEverything);
    // A form that is there but cannot be read: the engine's error dialog has said why.
    if (document.OpenImportFile(formFile(), 0, QString()) < 0)
        return;
    // The form's pages come in from page 1 at scale 1; page 1 can be edited and its fields found
    // only after this.
    document.ImportPDFFile(1, 1.0, 1.0);
    document.EditPage(1);

    // The vital signs are picked by position: 3 is the temperature, 4 the weight and 5 the height.
    // A reordering of that list must be followed here.
    const Field fields[] = {
        {"ne_nota_receta", note, Left},
        {"paciente", prescription.patientName(), Left},
        {"fecha", RecordDate::slashText(prescription.date), Centred},
        {"edad", prescription.age, Centred},
        {"peso", prescription.vitalSigns.value(4), Centred},
        {"talla", prescription.vitalSigns.value(5), Centred},
        {"temp", prescription.vitalSigns.value(3), Centred},
        {"direccion", prescription.address, Centred},
    };
    for (const Field& field : fields) {
        const int index = document.FindFieldAnsi(QLatin1String(field.name));
        if (index >= 0)
            document.SetTextFieldValue(index, field.value, QString(), field.alignment);
    }
    document.EndPage();

    // A failure here is reported but does not return: CloseFile still runs, and its result alone
    // decides whether the viewer opens.
    if (document.HaveOpenDoc() && !document.OpenOutputFile(output))
        platform::dialogs().MsgBox(QStringLiteral("Make sure that you have write access to the project folder!"));
    // Only a copy written whole is opened: never an earlier one left in the folder.
    if (document.CloseFile())
        platform::desktop().openFile(output);
}

} // namespace FormPrescription
