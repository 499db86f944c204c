#include "documents/FixedDocumentLayout.h"

#include "documents/PrintedDocument.h"
#include "output/DocumentFrame.h"
#include "output/LayoutItem.h"
#include "output/PatientLines.h"
#include "output/TimesText.h"

#include <algorithm>

namespace FixedDocumentLayout {

namespace {

const QString OutputName = QStringLiteral("NE0001.pdf");

} // namespace

const Layout Carta{"formato_carta.pdf", true, {107, 115, 130, 150}, {150, 158, 180, 200}, 700, 700, {}};
const Layout MediaCarta{"formato_media_carta.pdf", true, {107, 115, 130, 150}, {130, 138, 150, 170}, 300, 320,
                        {false, 570, 350, 350}};
// Page 1 carries no patient line; the pages the content continues on do, at the letter's places.
const Layout Membretado{"formato_carta.pdf", false, {107, 115, 130, 150}, {150, 158, 180, 200}, 700, std::nullopt, {}};

void print(const Layout& layout, const PrintedDocument& document, const Letterhead& letterhead, bool showPrintDialog)
{
    using namespace TimesText;
    DocumentFrame frame(
        {.outputName = OutputName, .letterheadTemplate = QLatin1String(layout.letterheadTemplate), .blankPagePrints = true});
    MyDynaPDFMBS& pdf = frame.document();
    const LogoFit& fit = frame.logoFit();
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const bool modeC = letterhead.writesPracticeTexts();
    if (modeC) {
        letterhead.drawHeader(pdf, fit);
        // Nothing but the footer stands below its rule, on page 1 as on the further pages.
        pdf.Flow.setPageBottom(layout.footer.ruleY);
    }

    const Tops& top = modeC ? layout.inModeC : layout.inOtherModes;
    // What stands below the patient's name moves down by the name's further lines.
    double drop = 0;
    const auto patientLine = [&]() {
        write(pdf, Medium, 8, {20, top.labels, width, height}, Left, QStringLiteral("Paciente"));
        drop = PatientLines::write(pdf, Light, 10, {20, top.lines, width, height}, Left, document.patientName)
                   .extraHeight();
        write(pdf, Medium, 8, {45, top.labels, width, height}, Right, QStringLiteral("Fecha"));
        write(pdf, Light, 10, {72, top.lines, width, height}, Right, document.date);
    };
    if (layout.patientAndDate)
        patientLine();
    // A long content continues on pages of the frame with the patient line, above the footer's place.
    const double bottom = std::min(TextFlow::BlankPage.bottom, layout.footer.ruleY);
    frame.continueOnFramePages(
        [&]() {
            if (modeC)
                letterhead.drawHeader(pdf, fit);
            patientLine();
            if (modeC)
                letterhead.drawFooter(pdf, fit, layout.footer);
        },
        {top.content + drop, bottom});
    // A title that wraps moves the content and the signature down by its further lines; one that
    // would run past the footer's place goes on as the content does, the content reading on after it.
    const Box title{double(fit.headerX), top.title + drop, width, height};
    const QString family = QStringLiteral("Times");
    constexpr double ContentSize = 9;
    const auto contentBox = [&](double titleDrop) {
        return Box{double(fit.insetX), top.content + titleDrop, 570, layout.contentHeight};
    };
    double firstPageDrop = drop;
    if (title.y + TimesText::height(pdf, family, Bold, 12, title, Centred, document.title) <= bottom) {
        firstPageDrop += PatientLines::write(pdf, Bold, 12, title, Centred, document.title).extraHeight();
        writeFree(pdf, Medium, ContentSize, contentBox(firstPageDrop), Justified, document.content);
    } else {
        writeFree(pdf, family, Bold, 12, title, Centred, document.title);
        pdf.Flow.addReadingOn(family, Medium, ContentSize, contentBox(firstPageDrop), Justified, document.content,
                              ContentSize);
    }
    // The signature closes the content (see LayoutItems::closing): where the content runs on past
    // its place, it follows the content's end, on the content's last page.
    if (layout.signatureTop) {
        LayoutItems::draw(pdf, LayoutItems::closing({{QStringLiteral("Nombre y Firma del Médico"),
                                                      {double(fit.headerX), *layout.signatureTop + firstPageDrop, width,
                                                       height},
                                                      Centred, Medium, 8}}));
    }
    if (modeC)
        letterhead.drawFooter(pdf, fit, layout.footer);
    frame.close(showPrintDialog);
}

} // namespace FixedDocumentLayout
