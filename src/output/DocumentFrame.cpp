#include "output/DocumentFrame.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "output/Print.h"
#include "output/SuppliedPdf.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"

#include <QDir>

namespace {

enum DocumentInformation { Producer = 3, Subject = 4, Title = 5 };
constexpr int PictureResolution = 300;
const QString NothingToPrint = QStringLiteral(
    "No se imprimió nada: el documento quedaría en blanco. Revisa las posiciones, los tamaños de letra y las "
    "etiquetas en la configuración de impresión.");

} // namespace

DocumentFrame::DocumentFrame(const FrameSettings& settings)
    : m_blankPagePrints(settings.blankPagePrints)
{
    QString folderProblem;
    const QString folder = platform::folders().privateTemporary(&folderProblem);
    if (folder.isEmpty()) {
        // The document is still built, so the layout runs as usual; it is just not written.
        m_document.Event_Error(int(pdf::ErrorCode::OutputFile), folderProblem, 0);
        m_document.CreateNewPDF();
    } else {
        m_outputFile = QDir(folder).filePath(settings.outputName);
        m_document.CreateNewPDF(m_outputFile);
    }
    m_document.SetDocInfo(Subject, QStringLiteral("Sanvora"));
    m_document.SetDocInfo(Producer, QStringLiteral("Sanvora Solstra"));
    m_document.SetDocInfo(Title, QStringLiteral("Sanvora"));
    m_document.SetPageCoords(pdf::DynaPDFMBS::TopDownCoordinates);
    m_document.SetSaveNewImageFormat(false);
    m_document.SetPageFormat(pdf::DynaPDFMBS::LetterFormat);
    m_document.SetCompressionFilter(0);
    m_document.SetColorSpace(0);
    if (settings.imageResolution)
        m_document.SetResolution(PictureResolution);
    openFirstPage(settings.letterheadTemplate);
    if (settings.fontFolder)
        m_document.AddFontSearchPath(FontInstaller::folder(), true);
    m_logoFit = LogoFit::compute(m_document.GetPageWidth(), m_document.GetPageHeight(), Pictures::logo().size());
}

void DocumentFrame::openFirstPage(const QString& letterheadTemplate)
{
    if (letterheadTemplate.isEmpty()) {
        m_document.Append();
        return;
    }
    const QString& mode = Variables::cen_membretado;
    if (mode == QLatin1String("M")) {
        const QString templateFile = QDir(app().Carpeta).filePath(letterheadTemplate);
        if (!SuppliedPdf::pageTemplateFound(templateFile)) {
            m_document.Append();
            return;
        }
        m_document.OpenImportFile(templateFile, 0, QString());
        m_document.StartFirstPage();
        m_templatePages = true;
        return;
    }
    // The practice page offers only "C", "M" and "NM": any other value is a damaged setting, and a
    // blank page keeps the printout whole instead of failing every item on it.
    if (mode != QLatin1String("C") && mode != QLatin1String("NM"))
        m_document.Event_Error(int(pdf::ErrorCode::InvalidArgument),
                               QStringLiteral("The letterhead mode \"%1\" is unknown; the page is left blank.").arg(mode),
                               pdf::WarningFlag);
    m_document.Append();
}

void DocumentFrame::beginFramePage()
{
    m_document.EndPage();
    if (m_templatePages)
        m_document.StartFirstPage();
    else
        m_document.Append();
}

void DocumentFrame::continueOnFramePages(std::function<void()> pageItems, TextFlow::Area area)
{
    m_document.Flow.setContinuation(
        [this, pageItems = std::move(pageItems), area](MyDynaPDFMBS&) {
            beginFramePage();
            pageItems();
            return area;
        },
        area.bottom);
}

void DocumentFrame::close(bool showPrintDialog)
{
    m_document.EndPage();
    // Blank sheets would only hide why nothing printed: usually print settings that place nothing.
    if (!m_blankPagePrints && !m_document.DrawnOnAnyPage()) {
        platform::dialogs().MsgBox(NothingToPrint);
        return;
    }
    // A file that could not be written has had its reason said by the PDF layer: nothing to
    // read back and nothing more to say.
    if (m_document.CloseFile())
        Printing::printFunction()(m_outputFile, showPrintDialog);
}
