/*
 * Puts a finished PDF together in memory. One base document is chosen, and each step then changes
 * it in place: templates go under the pages, the information dictionary is replaced, the title
 * preference and form field settings are written, and the result is serialised last. Imported
 * pages are worked on in their own QPDF, not in a copy, so the changes stay there even after a
 * failure. The helpers let exceptions through; assembleDocument alone turns them into an error
 * text.
 */
#include "platform/pdf/DocumentAssembly.h"

#include "platform/pdf/WrittenPdf.h"

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace pdf {

namespace {

// The template's box as it shows once its own rotation and scaling are applied.
QPDFObjectHandle::Rectangle shownBox(QPDFObjectHandle form)
{
    QPDFObjectHandle dictionary = form.getDict();
    QPDFObjectHandle::Rectangle box = dictionary.getKey("/BBox").getArrayAsRectangle();
    // The matrix can move the corners: a box of 0 0 200 100 turned by 0 1 -1 0 0 0 shows as -100 0
    // 0 200, so its top-left corner is (-100, 200).
    if (dictionary.getKey("/Matrix").isMatrix())
        box = QPDFMatrix(dictionary.getKey("/Matrix").getArrayAsMatrix()).transformRectangle(box);
    return box;
}

void layUnder(QPDF& pdf, QPDFPageObjectHelper& page, const Underlay& underlay)
{
    // A page can only refer to objects of its own QPDF, so a template from another document is
    // copied in first.
    const QPDFObjectHandle form = underlay.form.getOwningQPDF() == &pdf ? underlay.form
                                                                        : pdf.copyForeignObject(underlay.form);
    // With true, inherited or shared resources are first copied to the page, which then has a
    // dictionary of its own to extend.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    int suffix = 0;
    // The name must not hide a resource the page already uses: the first template normally becomes
    // /Template0, a second one on the same page /Template1.
    const std::string name = resources.getUniqueResourceName("/Template", suffix);
    resources.getKey("/XObject").replaceKey(name, form);

    // PDF space grows upwards: the template's top-left corner goes to the page's top-left corner.
    const QPDFObjectHandle::Rectangle template_ = shownBox(form);
    const QPDFObjectHandle::Rectangle target = page.getCropBox().getArrayAsRectangle();
    // Each call acts before the earlier ones, so read them from the last up: the template's corner
    // goes to the origin, is scaled there, then moves to the page's corner. With a 200 by 100
    // template at scale 0.5 on a page 842 high, (0, 100) lands on (0, 842) and (200, 0) on (100,
    // 792).
    QPDFMatrix placement;
    placement.translate(target.llx, target.ury);
    placement.scale(underlay.scaleX, underlay.scaleY);
    placement.translate(-template_.llx, -template_.ury);

    // q and Q confine the matrix to the template, so the page's own content keeps its coordinates.
    const std::string content = "q " + placement.unparse() + " cm " + name + " Do Q\n";
    // True puts the stream before the existing content, so the page draws over it; of several
    // underlays on one page, the later in the list lies lower.
    page.addPageContents(QPDFObjectHandle::newStream(&pdf, content), true);
}

void writeInformation(QPDF& pdf, const QMap<QByteArray, QString>& entries)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle previous = trailer.getKey("/Info");
    // Starting afresh drops old entries that are not given again. Only the creation date is
    // carried over, and a /CreationDate among the entries replaces it. Keys are used as PDF names
    // as they stand, so they need their leading slash.
    QPDFObjectHandle information = QPDFObjectHandle::newDictionary();
    if (previous.isDictionary() && previous.hasKey("/CreationDate"))
        information.replaceKey("/CreationDate", previous.getKey("/CreationDate"));
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        information.replaceKey(entry.key().toStdString(), QPDFObjectHandle::newUnicodeString(entry.value().toStdString()));
    trailer.replaceKey("/Info", pdf.makeIndirectObject(information));
}

// Asks viewers to show the document's title instead of its file name; other viewer preferences
// stay.
void showTitle(QPDF& pdf)
{
    QPDFObjectHandle root = pdf.getRoot();
    if (!root.getKey("/ViewerPreferences").isDictionary())
        root.replaceKey("/ViewerPreferences", QPDFObjectHandle::newDictionary());
    root.getKey("/ViewerPreferences").replaceKey("/DisplayDocTitle", QPDFObjectHandle::newBool(true));
}

// Matches fields by their full dotted name and passes over names the form lacks. An empty default
// leaves an existing /DV alone, while /Q is written for each match; if a name is listed twice, the
// later entry wins.
void writeFieldSettings(QPDF& pdf, const std::vector<FieldValue>& values)
{
    for (QPDFFormFieldObjectHelper& field : QPDFAcroFormDocumentHelper(pdf).getFormFields()) {
        const QString name = QString::fromStdString(field.getFullyQualifiedName());
        for (const FieldValue& value : values) {
            if (value.name != name)
                continue;
            QPDFObjectHandle dictionary = field.getObjectHandle();
            if (!value.defaultValue.isEmpty())
                dictionary.replaceKey("/DV", QPDFObjectHandle::newUnicodeString(value.defaultValue.toStdString()));
            dictionary.replaceKey("/Q", QPDFObjectHandle::newInteger(value.alignment));
        }
    }
}

} // namespace

// Imported pages take precedence over drawn ones, and with neither the document has no pages. On
// failure *pdf keeps what it held, because it is assigned only after every step has succeeded.
bool assembleDocument(const DocumentParts& parts, QByteArray* pdf, QString* error)
{
    try {
        QPDF drawn;
        drawn.setSuppressWarnings(true);
        QPDF* document = &drawn;
        if (parts.importedPages)
            document = &parts.importedPages->pdf();
        else if (parts.drawnPages.isEmpty())
            drawn.emptyPDF();
        else
            drawn.processMemoryFile("drawn pages", parts.drawnPages.constData(), std::size_t(parts.drawnPages.size()));

        // Underlays count pages from 0; at() throws for an index outside the document, a negative
        // one included, and the whole assembly then fails.
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*document).getAllPages();
        for (const Underlay& underlay : parts.underlays)
            layUnder(*document, pages.at(std::size_t(underlay.page)), underlay);
        writeInformation(*document, parts.information);
        if (parts.displayDocTitle)
            showTitle(*document);
        writeFieldSettings(*document, parts.fieldValues);

        *pdf = writtenPdf(*document);
        return true;
    } catch (const std::exception& failure) {
        *error = QStringLiteral("The document cannot be put together: %1").arg(QString::fromLocal8Bit(failure.what()));
        return false;
    }
}

} // namespace pdf
