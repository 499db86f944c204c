/*
 * Builds one PDF at a time through a series of calls that share a single Document record. Page
 * calls open and end pages on a canvas, and text, picture and line calls check that record and
 * then paint on the canvas at once. Template pages, imported pages, document information and form
 * values are merely collected in the record. CloseFile gathers the painted pages and the collected
 * parts, has them assembled, fills the text fields and writes the result to the output path. A
 * document must be created first, a drawn page must be open before anything is painted, and a font
 * must be set before the single-font text calls.
 */
#include "platform/pdf/DynaPDFMBS.h"

#include "platform/pdf/DocumentAssembly.h"
#include "platform/pdf/DynaPDFTableMBS.h"
#include "platform/pdf/FormFieldFiller.h"
#include "platform/pdf/ImportFile.h"
#include "platform/pdf/OutputFile.h"
#include "platform/pdf/PageCanvas.h"
#include "platform/pdf/PdfFonts.h"
#include "platform/pdf/TextBox.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegularExpression>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace pdf {

namespace {

// In points: 612 / 72 is 8.5 inches and 792 / 72 is 11 inches. The canvas is created with this
// size and the text limits are worked out from it, so a second page format would have to reach
// both.
constexpr QSizeF LetterSize(612, 792);
constexpr double PointsPerInch = 72;
// Between a continuation page's heading and the text of runs that goes on below it.
constexpr double ContinuationGap = 4;
// The width a text box at `left` gets: the width asked for, cut at the right margin.
double textWidth(double left, double width)
{
    // The result is zero or negative once `left` reaches the right margin. Callers must test for
    // that before they lay out text.
    return std::min(width, LetterSize.width() - DynaPDFMBS::PageMargin - left);
}

QString operationName(const char* operation)
{
    return QString::fromLatin1(operation);
}

// Entry 2 has no key here, so it ends in the default branch like an unknown number, and SetDocInfo
// turns the missing key into an error.
std::optional<QByteArray> informationKey(int entry)
{
    switch (entry) {
    case 0:
        return QByteArray("/Author");
    case 1:
        return QByteArray("/Creator");
    case 3:
        return QByteArray("/Producer");
    case 4:
        return QByteArray("/Subject");
    case 5:
        return QByteArray("/Title");
    default:
        return std::nullopt;
    }
}

// Shared by the single-font text calls and by WriteTextRuns. Form fields have their own range
// check in SetTextFieldValue, because they take no justified text.
std::optional<Qt::Alignment> textAlignment(int align)
{
    switch (align) {
    case 0:
        return Qt::AlignLeft;
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    case 3:
        return Qt::AlignJustify;
    default:
        return std::nullopt;
    }
}

// The picture with no more pixels than the resolution asks for in its box; never enlarged.
QImage atResolution(const QImage& picture, QSizeF box, int resolution)
{
    // Zero is the state of a document for which SetResolution was not called.
    if (resolution <= 0)
        return picture;
    // A box of 144 × 72 points at resolution 150 allows 300 × 150 pixels. Rounding up keeps a
    // narrow box from coming out at zero pixels.
    const QSize most(qCeil(box.width() / PointsPerInch * resolution), qCeil(box.height() / PointsPerInch * resolution));
    // A box with a zero or negative side gives an empty size, to which nothing can be scaled, so
    // the picture goes through unchanged.
    if (most.isEmpty() || (picture.width() <= most.width() && picture.height() <= most.height()))
        return picture;
    // Each side is limited on its own: a picture of 1000 × 100 pixels with room for 300 × 150
    // becomes 300 × 100. Losing the proportions does no harm, since the picture is stretched to
    // its box when drawn.
    return picture.scaled(most.boundedTo(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Turns "[3 2]" or "3 2" into the lengths 3 and 2. Text without numbers, such as "[]", gives an
// empty list, which means a solid line and is not an error. Only white space separates numbers, so
// "3,2" is refused.
std::optional<QList<double>> dashLengths(const QString& dash)
{
    QList<double> lengths;
    const QString numbers = QString(dash).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    for (const QString& number : numbers.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        bool valid = false;
        const double length = number.toDouble(&valid);
        if (!valid || length < 0)
            return std::nullopt;
        lengths << length;
    }
    // Dashes that all measure nothing would draw nothing, forever.
    if (!lengths.isEmpty() && std::all_of(lengths.begin(), lengths.end(), [](double length) { return length == 0; }))
        return std::nullopt;
    return lengths;
}

} // namespace

// The state of the open document, created by CreateNewPDF and dropped by CloseFile, so no setting
// carries over into the next document. Drawn pages and imported pages exclude each other:
// ImportPDFFile refuses a canvas that has pages, and Append refuses once importedPages is set.
struct DynaPDFMBS::Document {
    QString outputPath; // empty: no file claimed
    std::unique_ptr<PageCanvas> canvas;
    std::shared_ptr<ImportFile> importFile;    // the file OpenImportFile opened last
    std::shared_ptr<ImportFile> importedPages; // the document's pages, after ImportPDFFile
    // Filled by ImportPDFFile. A position in this list is the field number that FindFieldAnsi
    // returns and SetTextFieldValue takes, so the order must not change while the document is
    // open.
    std::vector<ImportFile::Field> fields;
    int openPage = -1; // 0-based
    std::vector<Underlay> underlays;
    QMap<QByteArray, QString> information;
    bool displayDocTitle = false;
    // Keyed by field so that a second value for a field replaces the first.
    QMap<int, FieldValue> fieldValues; // by field index
    int resolution = 0;                // 0: pictures keep their pixels
    // Unset until SetFont succeeds. WriteTextRuns brings its own fonts and leaves this one alone.
    std::optional<QFont> font;
    QColor strokeColor = Qt::black;
    double lineWidth = 1;
    QList<double> dashPattern; // points; empty: solid
    // In points like the pattern; StrokePath converts both to line widths.
    double dashPhase = 0;
    // Collected by MoveTo and LineTo, and emptied by StrokePath, by EndPage and by the start of a
    // new page.
    QPainterPath path;
    // May lag behind openPage: the boxes of an earlier page stay until noteDrawn records the first
    // one on another page. Readers must therefore compare the two page numbers first.
    int drawnPage = -1;  // the page drawnBoxes belong to
    QList<QRectF> drawnBoxes;
    bool drawnAnything = false;
    // The text laid out last: a text flowed over pages is measured and then drawn, with the same
    // font, width and alignment.
    struct LaidOut {
        QString text;
        QFont font;
        double width = 0;
        Qt::Alignment alignment;
        // Part of the comparison in layOutLines, because a layout depends on the metrics of the
        // device it was made for.
        QPaintDevice* device = nullptr;
        std::shared_ptr<const TextBox> box;
    } laidOut;
};

// Both are defined here because Document is complete here, which the owning pointer needs in order
// to delete it.
DynaPDFMBS::DynaPDFMBS() = default;
DynaPDFMBS::~DynaPDFMBS() = default;

bool DynaPDFMBS::HaveOpenDoc() const
{
    return m_document != nullptr;
}

// Reports and nothing more: the event's answer is ignored, and the caller must still return its
// own failure value.
void DynaPDFMBS::raiseError(ErrorCode code, const QString& message)
{
    Event_Error(int(code), message, 0);
}

// True when the event handler answers with zero or more, meaning the work may go on. On a negative
// answer the caller gives up as it would after an error.
bool DynaPDFMBS::raiseWarning(ErrorCode code, const QString& message)
{
    return Event_Error(int(code), message, WarningFlag) >= 0;
}

// Returns null after the error has been raised, so callers just return their failure value without
// reporting again.
DynaPDFMBS::Document* DynaPDFMBS::requireDocument(const char* operation)
{
    if (!m_document)
        raiseError(ErrorCode::DocumentState, QStringLiteral("%1: no document is open.").arg(operationName(operation)));
    return m_document.get();
}

// The common gate for painting: it needs a document, an open page, and a page that belongs to the
// canvas. A non-null result also proves that m_document is set, which callers rely on when they
// use it unchecked.
QPainter* DynaPDFMBS::drawingPainter(const char* operation)
{
    Document* document = requireDocument(operation);
    if (!document)
        return nullptr;
    if (document->openPage < 0) {
        raiseError(ErrorCode::NoPage, QStringLiteral("%1: no page is open.").arg(operationName(operation)));
        return nullptr;
    }
    if (document->importedPages) {
        raiseError(ErrorCode::NoPage, QStringLiteral("%1: the open page is an imported page, which takes no drawing.")
                                          .arg(operationName(operation)));
        return nullptr;
    }
    return &document->canvas->painter();
}

// Gives the installed family for a name, or the fallback family if the event handler accepts the
// warning. An empty result means the handler refused, and the caller must stop without raising a
// second error.
std::optional<QString> DynaPDFMBS::resolveFamily(const char* operation, const QString& name)
{
    const QString family = PdfFonts::familyFor(name);
    if (PdfFonts::isInstalled(family))
        return family;
    if (!raiseWarning(ErrorCode::FontProblem, QStringLiteral("%1: the font \"%2\" is not installed; \"%3\" is used instead.")
                                                  .arg(operationName(operation), name, PdfFonts::FallbackFamily)))
        return std::nullopt;
    return PdfFonts::FallbackFamily;
}

// Uses m_document unchecked, so a document must be open. The path is stored after the claim has
// succeeded; a failed claim leaves the previous path in force.
bool DynaPDFMBS::claimOutput(const char* operation, const QString& path)
{
    QString error;
    if (!OutputFile::claim(path, &error)) {
        raiseError(ErrorCode::OutputFile, QStringLiteral("%1: %2").arg(operationName(operation), error));
        return false;
    }
    m_document->outputPath = path;
    return true;
}

// An empty path opens a document without an output file, which OpenOutputFile can name later. If
// claiming a given path fails, the result is false but the document stays open, also without a
// path.
bool DynaPDFMBS::CreateNewPDF(const QString& OutPDF)
{
    if (m_document) {
        raiseError(ErrorCode::DocumentState, QStringLiteral("CreateNewPDF: a document is already open."));
        return false;
    }
    m_document = std::make_unique<Document>();
    m_document->canvas = std::make_unique<PageCanvas>(LetterSize);
    return OutPDF.isEmpty() || claimOutput("CreateNewPDF", OutPDF);
}

bool DynaPDFMBS::OpenOutputFile(const QString& OutPDF)
{
    return requireDocument("OpenOutputFile") && claimOutput("OpenOutputFile", OutPDF);
}

bool DynaPDFMBS::CloseFile()
{
    Document* document = requireDocument("CloseFile");
    if (!document)
        return false;

    DocumentParts parts;
    // The canvas has to be finished while the document still exists, because the reset below
    // destroys it.
    parts.drawnPages = document->canvas->finish();
    parts.importedPages = document->importedPages;
    parts.underlays = document->underlays;
    parts.information = document->information;
    parts.displayDocTitle = document->displayDocTitle;
    for (const FieldValue& value : std::as_const(document->fieldValues))
        parts.fieldValues.push_back(value);
    const QString outputPath = document->outputPath;
    // The document is closed before anything can fail, so an error handler called from here on
    // finds no open document and a new one can be created whatever the outcome. The parts hold
    // their own references to the imported files, which keeps those alive through assembly.
    m_document.reset();
    // Without a path there is nowhere to write: the parts are dropped and false is returned
    // without raising an error.
    if (outputPath.isEmpty())
        return false;

    QByteArray pdf;
    QString error;
    // The order matters: fillTextFields works on the assembled bytes and changes them in place. It
    // is skipped when no field was given a value.
    if (!assembleDocument(parts, &pdf, &error)
        || (!parts.fieldValues.empty() && !fillTextFields(parts.fieldValues, &pdf, &error))) {
        raiseError(ErrorCode::Assembly, QStringLiteral("CloseFile: %1").arg(error));
        return false;
    }
    if (!OutputFile::write(outputPath, pdf, &error)) {
        raiseError(ErrorCode::OutputFile, QStringLiteral("CloseFile: %1").arg(error));
        return false;
    }
    return true;
}

bool DynaPDFMBS::SetDocInfo(int DInfo, const QString& Value)
{
    Document* document = requireDocument("SetDocInfo");
    if (!document)
        return false;
    const std::optional<QByteArray> key = informationKey(DInfo);
    if (!key) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("SetDocInfo: entry %1 is not one of 0, 1, 3, 4 and 5.").arg(DInfo));
        return false;
    }
    // Setting the same entry again replaces its text.
    document->information.insert(*key, Value);
    return true;
}

bool DynaPDFMBS::SetViewerPreferences(int Value, int AddVal)
{
    Document* document = requireDocument("SetViewerPreferences");
    if (!document)
        return false;
    // The mask finds bits other than the title display: 33 leaves 1 and is refused, while 32 and 0
    // leave nothing. Zero is valid and switches the title display off again.
    if ((Value & ~DisplayDocTitle) != 0 || AddVal != 0) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("SetViewerPreferences: only the title display (32) is supported, not %1 and %2.")
                       .arg(Value)
                       .arg(AddVal));
        return false;
    }
    document->displayDocTitle = Value == DisplayDocTitle;
    return true;
}

bool DynaPDFMBS::SetPageCoords(int Value)
{
    if (!requireDocument("SetPageCoords"))
        return false;
    // There is nothing to store, as the coordinates cannot be changed; the call just rejects a
    // caller that expects another system.
    if (Value != TopDownCoordinates) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("SetPageCoords: only top-down coordinates (1) are supported, not %1.").arg(Value));
        return false;
    }
    return true;
}

bool DynaPDFMBS::SetPageFormat(int Value)
{
    if (!requireDocument("SetPageFormat"))
        return false;
    // Accepted without effect, since the canvas already has this size from CreateNewPDF.
    if (Value != LetterFormat) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("SetPageFormat: only US Letter (19) is supported, not %1.").arg(Value));
        return false;
    }
    return true;
}

bool DynaPDFMBS::SetResolution(int Value)
{
    Document* document = requireDocument("SetResolution");
    if (!document)
        return false;
    if (Value <= 0) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetResolution: %1 is not a resolution.").arg(Value));
        return false;
    }
    // Applies to pictures inserted from now on. Since zero is refused above, the limit can be
    // changed but not lifted again for this document.
    document->resolution = Value;
    return true;
}

bool DynaPDFMBS::Append()
{
    Document* document = requireDocument("Append");
    if (!document)
        return false;
    if (document->importedPages) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("Append: a document of imported pages takes no further pages."));
        return false;
    }
    // openPage still names the old page while PageEnding runs, so whatever is drawn from there
    // lands on the page that is ending.
    if (document->openPage >= 0)
        PageEnding();
    // Cleared before the canvas is asked for a page. If that fails, no page counts as open and
    // drawing calls report it instead of painting on the old page.
    document->openPage = -1;
    document->path = QPainterPath();
    if (!document->canvas->addPage()) {
        raiseError(ErrorCode::Assembly, QStringLiteral("Append: the page cannot be started."));
        return false;
    }
    // The new page is the last one: with three pages on the canvas its index is 2.
    document->openPage = document->canvas->pageCount() - 1;
    return true;
}

// Ends the page in the document's state alone and tells the canvas nothing, which is why EditPage
// can open the last drawn page again.
bool DynaPDFMBS::EndPage()
{
    Document* document = requireDocument("EndPage");
    if (!document)
        return false;
    if (document->openPage < 0) {
        raiseError(ErrorCode::NoPage, QStringLiteral("EndPage: no page is open."));
        return false;
    }
    PageEnding();
    if (document->openPage < 0) // the page was ended while its last texts were drawn
        return true;
    document->openPage = -1;
    document->path = QPainterPath();
    return true;
}

bool DynaPDFMBS::EditPage(int PageNum)
{
    Document* document = requireDocument("EditPage");
    if (!document)
        return false;
    // Qt writes drawn pages one after another: only the last one can take more drawing.
    const bool editable = document->importedPages
                              ? PageNum >= 1 && PageNum <= document->importedPages->pageCount()
                              : PageNum >= 1 && PageNum == document->canvas->pageCount();
    // The lower limit is needed for drawn pages too: with no page on the canvas, page number 0
    // would otherwise equal the page count.
    if (!editable) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("EditPage: page %1 cannot be opened; imported pages and the last drawn page can.")
                       .arg(PageNum));
        return false;
    }
    // Callers count pages from 1, the document from 0.
    document->openPage = PageNum - 1;
    return true;
}

double DynaPDFMBS::GetPageWidth() const
{
    return LetterSize.width();
}

double DynaPDFMBS::GetPageHeight() const
{
    return LetterSize.height();
}

// Returns 0 on success and -1 on failure. The file becomes the source for both ImportPageEx and
// ImportPDFFile until the next call replaces it.
int DynaPDFMBS::OpenImportFile(const QString& FileName, int /*PwdType*/, const QString& Password)
{
    Document* document = requireDocument("OpenImportFile");
    if (!document)
        return -1;
    // A failed open must not leave an earlier file to import from.
    document->importFile.reset();
    QString error;
    QStringList repairs;
    std::shared_ptr<ImportFile> file = ImportFile::open(FileName, Password, &error, &repairs);
    if (!file) {
        raiseError(ErrorCode::ImportFile, QStringLiteral("OpenImportFile: %1").arg(error));
        return -1;
    }
    // A repaired file is used only if the event handler accepts the warning; otherwise no import
    // file is left open.
    if (!repairs.isEmpty()
        && !raiseWarning(ErrorCode::ImportFile, QStringLiteral("OpenImportFile: the file \"%1\" is damaged and was repaired: %2")
                                                    .arg(FileName, repairs.join(QLatin1Char(' ')))))
        return -1;
    // Replacing the file does not disturb earlier imports, since underlays and imported pages hold
    // their own references to it.
    document->importFile = std::move(file);
    return 0;
}

// Records a template page to be laid under the open page; nothing is painted until CloseFile
// assembles the document. It works on drawn and imported pages alike, and several templates may go
// under one page.
int DynaPDFMBS::ImportPageEx(int PageNum, double ScaleX, double ScaleY)
{
    Document* document = requireDocument("ImportPageEx");
    if (!document)
        return -1;
    if (document->openPage < 0) {
        raiseError(ErrorCode::NoPage, QStringLiteral("ImportPageEx: no page is open."));
        return -1;
    }
    const std::shared_ptr<ImportFile> file = document->importFile;
    if (!file) {
        raiseError(ErrorCode::ImportFile, QStringLiteral("ImportPageEx: no import file is open."));
        return -1;
    }
    if (PageNum < 1 || PageNum > file->pageCount()) {
        raiseError(ErrorCode::ImportFile,
                   QStringLiteral("ImportPageEx: the file \"%1\" has no page %2.").arg(file->path(), QString::number(PageNum)));
        return -1;
    }
    // Written as a negation so that a scale that is not a number is refused as well.
    if (!(ScaleX > 0) || !(ScaleY > 0)) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("ImportPageEx: the scale %1 × %2 is not valid.").arg(ScaleX).arg(ScaleY));
        return -1;
    }
    // qpdf reports unreadable objects by throwing. The exception is turned into an error event
    // here so that it does not reach the caller.
    try {
        // Passing true makes qpdf carry the page's rotation and user unit into the form's matrix,
        // so a rotated template appears upright as a viewer would show it.
        document->underlays.push_back(
            {document->openPage, file, file->page(PageNum).getFormXObjectForPage(true), ScaleX, ScaleY});
    } catch (const std::exception& failure) {
        raiseError(ErrorCode::ImportFile, QStringLiteral("ImportPageEx: page %1 of \"%2\" cannot be read: %3")
                                              .arg(PageNum)
                                              .arg(file->path(), QString::fromLocal8Bit(failure.what())));
        return -1;
    }
    // The position of the new underlay, so the first template imported into a document returns 0.
    return int(document->underlays.size()) - 1;
}

// Makes the pages of the open import file the pages of this document and returns their number. No
// page is opened by this; EditPage has to follow before ImportPageEx can put a template under one
// of them.
int DynaPDFMBS::ImportPDFFile(int DestPage, double ScaleX, double ScaleY)
{
    Document* document = requireDocument("ImportPDFFile");
    if (!document)
        return -1;
    const std::shared_ptr<ImportFile> file = document->importFile;
    if (!file) {
        raiseError(ErrorCode::ImportFile, QStringLiteral("ImportPDFFile: no import file is open."));
        return -1;
    }
    if (document->importedPages || document->canvas->pageCount() > 0 || DestPage != 1) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("ImportPDFFile: pages are imported only into an empty document, from page 1."));
        return -1;
    }
    if (ScaleX != 1.0 || ScaleY != 1.0) {
        raiseError(ErrorCode::InvalidArgument,
                   QStringLiteral("ImportPDFFile: imported pages keep their size; the scale %1 × %2 is not supported.")
                       .arg(ScaleX)
                       .arg(ScaleY));
        return -1;
    }
    // The fields are read before importedPages is set. If reading fails, the document is still
    // empty and can take drawn pages or another import.
    try {
        document->fields = file->fields();
    } catch (const std::exception& failure) {
        raiseError(ErrorCode::ImportFile, QStringLiteral("ImportPDFFile: the form fields of \"%1\" cannot be read: %2")
                                              .arg(file->path(), QString::fromLocal8Bit(failure.what())));
        return -1;
    }
    document->importedPages = file;
    return file->pageCount();
}

bool DynaPDFMBS::AddFontSearchPath(const QString& Path, bool Recursive)
{
    if (!requireDocument("AddFontSearchPath"))
        return false;
    QStringList problems;
    if (PdfFonts::addSearchPath(Path, Recursive, &problems))
        return true;
    // The handler's answer is not needed here, because the call returns false either way.
    raiseWarning(ErrorCode::FontProblem, QStringLiteral("AddFontSearchPath: %1").arg(problems.join(QLatin1Char(' '))));
    return false;
}

// Sets the font for the text calls that follow. If the size is invalid or a substitute is refused,
// the font set before stays in force.
bool DynaPDFMBS::SetFont(const QString& Name, int Style, double Size, bool /*Embed*/, int /*CP*/)
{
    Document* document = requireDocument("SetFont");
    if (!document)
        return false;
    if (!(Size > 0)) {
        raiseError(ErrorCode::FontProblem, QStringLiteral("SetFont: the font size %1 is not valid.").arg(Size));
        return false;
    }
    const std::optional<QString> family = resolveFamily("SetFont", Name);
    if (!family)
        return false;
    document->font = PdfFonts::font(*family, Style, Size);
    return true;
}

bool DynaPDFMBS::WriteFTextEx(double PosX, double PosY, double Width, double Height, int Align, const QString& Text)
{
    const std::optional<TextSetting> setting = textSetting("WriteFTextEx", Align);
    if (!setting)
        return false;
    const double width = textWidth(PosX, Width);
    // A position at or beyond the right margin leaves no room. That counts as success with nothing
    // drawn, and GetFTextHeight returns 0 for the same case.
    if (width <= 0)
        return true;
    const TextBox box(Text, *m_document->font, width, setting->alignment, m_document->canvas->device());
    QPainter* painter = setting->painter;
    // Text is black whatever SetStrokeColor says; the stroke colour is used by StrokePath alone.
    painter->setPen(Qt::black);
    QList<QRectF> drawn;
    // The last limit is the full page height, whereas the line-wise calls stop at the bottom
    // margin.
    box.draw(*painter, QPointF(PosX, PosY), PosY + Height, LetterSize.height(), &drawn);
    for (const QRectF& line : std::as_const(drawn))
        noteDrawn(line);
    return true;
}

// Checks what the single-font text calls share and returns the painter with the converted
// alignment. An empty result means the error has been raised already.
std::optional<DynaPDFMBS::TextSetting> DynaPDFMBS::textSetting(const char* operation, int Align)
{
    QPainter* painter = drawingPainter(operation);
    if (!painter)
        return std::nullopt;
    if (!m_document->font) {
        raiseError(ErrorCode::FontProblem, operationName(operation) + QStringLiteral(": no font is set."));
        return std::nullopt;
    }
    const std::optional<Qt::Alignment> alignment = textAlignment(Align);
    if (!alignment) {
        raiseError(ErrorCode::InvalidArgument,
                   operationName(operation) + QStringLiteral(": the alignment %1 is not 0, 1, 2 or 3.").arg(Align));
        return std::nullopt;
    }
    return TextSetting{painter, *alignment};
}

double DynaPDFMBS::GetTextWidth(const QString& Text)
{
    QPainter* painter = drawingPainter("GetTextWidth");
    if (!painter)
        return -1;
    if (!m_document->font) {
        raiseError(ErrorCode::FontProblem, QStringLiteral("GetTextWidth: no font is set."));
        return -1;
    }
    // Laid out at the full page width, not at a box's width, and then asked for the width the text
    // itself takes.
    return TextBox(Text, *m_document->font, LetterSize.width(), Qt::AlignLeft, painter->device()).naturalWidth();
}

double DynaPDFMBS::GetFTextHeight(double PosX, double Width, int Align, const QString& Text)
{
    const std::optional<TextSetting> setting = textSetting("GetFTextHeight", Align);
    if (!setting)
        return -1;
    const double width = textWidth(PosX, Width);
    if (width <= 0)
        return 0;
    // Uses the same width, font, alignment and device as WriteFTextEx, so the measured height
    // matches what that call lays out.
    return TextBox(Text, *m_document->font, width, setting->alignment, m_document->canvas->device()).height();
}

// Returns the layout and the painter for the line-wise calls, or an empty result after an error or
// when there is no room for text. Callers answer both cases with -1. LineCount may be null and is
// left untouched when the result is empty.
DynaPDFMBS::LaidOutLines DynaPDFMBS::layOutLines(const char* operation, double PosX, double Width, int Align,
                                                 const QString& Text, int* LineCount)
{
    const std::optional<TextSetting> setting = textSetting(operation, Align);
    if (!setting)
        return {};
    const double width = textWidth(PosX, Width);
    if (width <= 0)
        return {};
    Document::LaidOut& last = m_document->laidOut;
    QPaintDevice* device = m_document->canvas->device();
    // Text that runs over ten pages would otherwise be laid out anew for each measuring and
    // drawing call. A new position does not matter as long as the width stays the same, but
    // everything that shapes the lines has to be compared here, or an outdated layout would be
    // drawn.
    if (!last.box || last.text != Text || last.font != *m_document->font || last.width != width
        || last.alignment != setting->alignment || last.device != device)
        last = {Text, *m_document->font, width, setting->alignment, device,
                std::make_shared<const TextBox>(Text, *m_document->font, width, setting->alignment, device)};
    if (LineCount)
        *LineCount = last.box->lineCount();
    return {last.box, setting->painter};
}

// Draws lines from FirstLine on and returns the line to go on with. To continue a text on the next
// page, pass the result as FirstLine there, until it reaches the line count.
int DynaPDFMBS::WriteFTextLines(double PosX, double PosY, double Width, int Align, const QString& Text, int FirstLine,
                                double Bottom, int* LineCount)
{
    const LaidOutLines lines = layOutLines("WriteFTextLines", PosX, Width, Align, Text, LineCount);
    if (!lines.box)
        return -1;
    lines.painter->setPen(Qt::black);
    QList<QRectF> drawn;
    // A caller's Bottom can shorten the page but cannot push text into the bottom margin.
    const double pageBottom = LetterSize.height() - PageMargin;
    const int next = lines.box->drawFrom(*lines.painter, QPointF(PosX, PosY), FirstLine, std::min(Bottom, pageBottom),
                                         pageBottom, &drawn);
    for (const QRectF& line : std::as_const(drawn))
        noteDrawn(line);
    return next;
}

// The counterpart of WriteFTextLines that paints nothing and notes no boxes. Both share the layout
// and the limits, so a caller can find out what fits and then draw it. A page must be open here
// too.
int DynaPDFMBS::FitFTextLines(double PosX, double PosY, double Width, int Align, const QString& Text, int FirstLine,
                              double Bottom, QList<QRectF>* Lines, int* LineCount, QStringList* LineTexts)
{
    const LaidOutLines lines = layOutLines("FitFTextLines", PosX, Width, Align, Text, LineCount);
    if (!lines.box)
        return -1;
    const double pageBottom = LetterSize.height() - PageMargin;
    const int next = lines.box->fitFrom(QPointF(PosX, PosY), FirstLine, std::min(Bottom, pageBottom), pageBottom, Lines);
    if (LineTexts) {
        LineTexts->clear();
        for (int line = std::max(FirstLine, 0); line < next; ++line)
            LineTexts->append(lines.box->lineText(line));
    }
    return next;
}

QList<QRectF> DynaPDFMBS::DrawnOnPage() const
{
    // Boxes recorded on an earlier page do not count, so a page on which nothing has been noted
    // yet gives an empty list.
    if (!m_document || m_document->openPage < 0 || m_document->drawnPage != m_document->openPage)
        return {};
    return m_document->drawnBoxes;
}

bool DynaPDFMBS::DrawnOnAnyPage() const
{
    return m_document && m_document->drawnAnything;
}

// Needs an open document and page, which the callers have established through drawingPainter. The
// first box on another page discards the boxes of the previous one.
void DynaPDFMBS::noteDrawn(const QRectF& box)
{
    Document& document = *m_document;
    document.drawnAnything = true;
    if (document.drawnPage != document.openPage) {
        document.drawnPage = document.openPage;
        document.drawnBoxes.clear();
    }
    document.drawnBoxes.append(box);
}

// Draws runs of differing fonts as one flowing text that continues on new pages. PageItems may be
// empty; otherwise it is called on each page added here, to draw what belongs above the continued
// text.
bool DynaPDFMBS::WriteTextRuns(double PosX, double PosY, double Width, double Height, const QList<TextRun>& Runs,
                               const std::function<void()>& PageItems)
{
    QPainter* painter = drawingPainter("WriteTextRuns");
    if (!painter)
        return false;
    // The runs are all checked and given their fonts before the first is drawn, so an invalid run
    // fails the call without leaving half a text on the page.
    QList<ResolvedRun> resolved;
    // Remembers the family found for each font name, so a missing font used by many runs raises
    // one warning per call, not one per run.
    QMap<QString, QString> families;
    for (const TextRun& run : Runs) {
        if (!(run.size > 0)) {
            raiseError(ErrorCode::FontProblem, QStringLiteral("WriteTextRuns: the font size %1 is not valid.").arg(run.size));
            return false;
        }
        const std::optional<Qt::Alignment> alignment = textAlignment(run.align);
        if (!alignment) {
            raiseError(ErrorCode::InvalidArgument,
                       QStringLiteral("WriteTextRuns: the alignment %1 is not 0, 1, 2 or 3.").arg(run.align));
            return false;
        }
        if (!families.contains(run.fontName)) {
            const std::optional<QString> family = resolveFamily("WriteTextRuns", run.fontName);
            if (!family)
                return false;
            families.insert(run.fontName, *family);
        }
        resolved.append(
            {PdfFonts::font(families.value(run.fontName), run.style, run.size), *alignment, run.text, run.keepWithNext});
    }
    const double width = textWidth(PosX, Width);
    if (width <= 0)
        return true;
    const double bottom = std::min(PosY + Height, LetterSize.height());
    // Called when the text needs another page. The left edge, width and bottom limit stay those of
    // the first page; the painter and the top are determined anew.
    drawTextRuns(resolved, m_document->canvas->device(), painter, PosX, PosY, width, bottom, [&]() -> ContinuedPage {
        // Append also runs PageEnding for the full page. If it fails, an empty ContinuedPage is
        // returned, with no painter to go on with.
        if (!Append())
            return {};
        if (PageItems)
            PageItems();
        // Below the page's heading, however many lines it took.
        double top = PosY;
        // On the new page the noted boxes come from its heading. With PosY at 72, a heading that
        // ends at 90 moves the text to 94, while one that ends at 50 leaves it at 72.
        for (const QRectF& drawn : DrawnOnPage())
            top = std::max(top, drawn.bottom() + ContinuationGap);
        return {drawingPainter("WriteTextRuns"), top};
    });
    // The runs' lines, which may run over several pages, are not noted as boxes; a run of visible
    // text still counts as drawn.
    if (std::any_of(Runs.begin(), Runs.end(), [](const TextRun& run) { return !run.text.trimmed().isEmpty(); }))
        m_document->drawnAnything = true;
    return true;
}

bool DynaPDFMBS::InsertPicture(const QImage& Picture, double PosX, double PosY, double ScaleWidth, double ScaleHeight)
{
    QPainter* painter = drawingPainter("InsertPicture");
    if (!painter)
        return false;
    if (Picture.isNull()) {
        raiseError(ErrorCode::EmptyPicture, QStringLiteral("InsertPicture: the picture is empty."));
        return false;
    }
    const QRectF box(PosX, PosY, ScaleWidth, ScaleHeight);
    // The resolution limits the pixels that are stored; the size on the page is set by the box
    // alone.
    painter->drawImage(box, atResolution(Picture, box.size(), m_document->resolution));
    // A negative width or height turns the box inside out, so it is normalized before readers of
    // the noted boxes compare its edges.
    noteDrawn(box.normalized());
    return true;
}

// Packs the parts in Qt's order with full opacity, so red alone at 255 gives 0xFFFF0000.
// SetStrokeColor expects this same order.
quint32 DynaPDFMBS::RGB(int R, int G, int B)
{
    return qRgb(R, G, B);
}

bool DynaPDFMBS::SetStrokeColor(quint32 Color)
{
    Document* document = requireDocument("SetStrokeColor");
    if (!document)
        return false;
    // QColor::fromRgb ignores the alpha part, so lines are opaque whether or not the number
    // carries one.
    document->strokeColor = QColor::fromRgb(Color);
    return true;
}

bool DynaPDFMBS::SetLineWidth(double Value)
{
    Document* document = requireDocument("SetLineWidth");
    if (!document)
        return false;
    // Zero is allowed and gives Qt's thinnest line. The negated test also refuses a value that is
    // not a number.
    if (!(Value >= 0)) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetLineWidth: %1 is not a line width.").arg(Value));
        return false;
    }
    document->lineWidth = Value;
    return true;
}

bool DynaPDFMBS::SetLineDashPattern(const QString& Dash, int Phase)
{
    Document* document = requireDocument("SetLineDashPattern");
    if (!document)
        return false;
    const std::optional<QList<double>> lengths = dashLengths(Dash);
    if (!lengths) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetLineDashPattern: \"%1\" is not a dash pattern.").arg(Dash));
        return false;
    }
    // Pattern and phase are replaced together, and not at all if the text is invalid. An empty
    // pattern brings back solid lines.
    document->dashPattern = *lengths;
    document->dashPhase = Phase;
    return true;
}

bool DynaPDFMBS::MoveTo(double PosX, double PosY)
{
    if (!drawingPainter("MoveTo"))
        return false;
    // Requiring an open page ties the path to that page. Nothing is painted before StrokePath.
    m_document->path.moveTo(PosX, PosY);
    return true;
}

bool DynaPDFMBS::LineTo(double PosX, double PosY)
{
    if (!drawingPainter("LineTo"))
        return false;
    // On an empty path Qt starts the line at the page's origin, so MoveTo should come first.
    m_document->path.lineTo(PosX, PosY);
    return true;
}

bool DynaPDFMBS::StrokePath()
{
    QPainter* painter = drawingPainter("StrokePath");
    if (!painter)
        return false;
    Document& document = *m_document;
    // Flat ends: a line stops where it was told to, as in PDF.
    QPen pen(document.strokeColor, document.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // With a line width of 2, the pattern "6 3" and phase 3 become 3 and 1.5 with an offset of
    // 1.5. For width 0 the lengths are divided by 1 to avoid a division by zero.
    if (!document.dashPattern.isEmpty()) {
        // Qt measures dashes in line widths.
        const double unit = document.lineWidth > 0 ? document.lineWidth : 1;
        QList<qreal> pattern;
        for (double length : std::as_const(document.dashPattern))
            pattern << length / unit;
        // Qt wants pairs of dash and gap. PDF repeats an odd pattern with the roles swapped, which
        // is the same as writing it twice: 1 2 3 becomes 1 2 3 1 2 3.
        if (pattern.size() % 2 != 0)
            pattern << pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(document.dashPhase / unit);
    }
    painter->strokePath(document.path, pen);
    // The stroke lies half on either side of the path, and the path's own bounds ignore it. A
    // level line at 100 with width 2 is noted from 99 to 101 instead of with no height.
    const double half = document.lineWidth / 2;
    noteDrawn(document.path.boundingRect().adjusted(-half, -half, half, half));
    // A stroked path is used up; the next MoveTo begins a new one.
    document.path = QPainterPath();
    return true;
}

// The caller owns the table. A default row height of 0 is accepted, but a width of 0 is not, and
// the number of rows to allocate has no effect.
std::unique_ptr<DynaPDFTableMBS> DynaPDFMBS::CreateTable(int /*AllocRows*/, int NumCols, double Width, double DefRowHeight)
{
    if (!requireDocument("CreateTable"))
        return nullptr;
    if (NumCols < 1 || !(Width > 0) || !(DefRowHeight >= 0)) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("CreateTable: %1 columns, width %2 and row height %3 make no table.")
                                                   .arg(NumCols)
                                                   .arg(Width)
                                                   .arg(DefRowHeight));
        return nullptr;
    }
    return std::unique_ptr<DynaPDFTableMBS>(new DynaPDFTableMBS(*this, NumCols, Width, DefRowHeight));
}

// Compares whole names, with case. Not finding the field, or having no document, gives -1 without
// an error event, so the call can be used to test whether a field exists.
int DynaPDFMBS::FindFieldAnsi(const QString& Name) const
{
    if (!m_document)
        return -1;
    const auto& fields = m_document->fields;
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const ImportFile::Field& field) { return field.name == Name; });
    return found == fields.end() ? -1 : int(found - fields.begin());
}

bool DynaPDFMBS::SetTextFieldValue(int Field, const QString& Value, const QString& DefValue, int Align)
{
    Document* document = requireDocument("SetTextFieldValue");
    if (!document)
        return false;
    // Also catches the -1 of a failed FindFieldAnsi, and any number at all in a document without
    // imported fields.
    if (Field < 0 || Field >= int(document->fields.size())) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetTextFieldValue: there is no field %1.").arg(Field));
        return false;
    }
    const ImportFile::Field& field = document->fields.at(std::size_t(Field));
    if (!field.isText) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetTextFieldValue: the field \"%1\" is not a text field.").arg(field.name));
        return false;
    }
    if (Align < 0 || Align > 2) {
        raiseError(ErrorCode::InvalidArgument, QStringLiteral("SetTextFieldValue: the alignment %1 is not 0, 1 or 2.").arg(Align));
        return false;
    }
    // The value is kept under the field's full name until CloseFile, where assembly takes its
    // default value and alignment and fillTextFields the rest.
    document->fieldValues.insert(Field, {field.name, Value, DefValue, Align});
    return true;
}

} // namespace pdf
