/*
 * Builds a note printout from the rows that a layout's functions return. print opens the frame,
 * registers how long texts continue, draws the first page's rows and its footer, then the optional
 * second page, and closes. The continuation has to be in place before rows are drawn, because
 * drawing them can run past the page.
 */
#include "notes/NoteDocument.h"

#include "notes/NotePrintSources.h"
#include "output/ClinicalDocumentFrame.h"

namespace NoteDocument {

namespace {

// Where long texts continue: under the second page's heading, or under the first page's.
constexpr double ContinuedTextTop = 50;
constexpr double FirstPageHeadingTop = 107;
constexpr double FirstPageTextTop = 135;

} // namespace

// With captionY 107 the captions stand at 107 and the values at 115. Both right-aligned boxes are
// equally wide, so a dateX of 72 ends the date 27 points to the right of "Fecha", whose box starts
// at 45.
QList<LayoutItem> heading(const LogoFit& fit, const QString& patientName, double captionY, double dateX,
                          const QString& date)
{
    using namespace TimesText;
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const double lineY = captionY + 8;
    return {
        {QStringLiteral("Paciente"), {20, captionY, width, height}, Left, Medium, 8},
        {patientName, {20, lineY, width, height}, Left, Light, 10},
        {QStringLiteral("Fecha"), {45, captionY, width, height}, Right, Medium, 8},
        {date, {dateX, lineY, width, height}, Right, Light, 10},
    };
}

LayoutItem signature(const LogoFit& fit)
{
    LayoutItem caption{QStringLiteral("Nombre y Firma del Médico"),
                       {double(fit.headerX), 700, double(fit.fittedWidth), double(fit.fittedHeight)},
                       TimesText::Centred,
                       TimesText::Medium,
                       8};
    caption.closing = true;
    return caption;
}

void print(const NotePrintSources& sources, const Layout& layout)
{
    constexpr double ContactWidth = 570;
    ClinicalDocumentFrame frame({layout.outputName, sources.recordDate(), {layout.footerTextsInEveryMode, ContactWidth}},
                                sources.letterhead());
    const LogoFit& fit = frame.logoFit();
    // Every page writes the date as the first does.
    const QString recordDate = frame.recordDateText();
    // The headings run later, while texts are being set, and hold sources, layout and fit by
    // reference; all three stay alive until close has returned.
    if (layout.secondPageHeading) {
        frame.continueOnBarePages(
            [&, recordDate](MyDynaPDFMBS& document) {
                LayoutItems::drawNow(document, layout.secondPageHeading(sources, fit, recordDate));
            },
            ContinuedTextTop);
    } else {
        frame.continueInFrame(
            [&, recordDate](MyDynaPDFMBS& document) {
                LayoutItems::drawNow(document, heading(fit, sources.patientName(), FirstPageHeadingTop,
                                                    layout.patientLineDateX, recordDate));
            },
            FirstPageTextTop);
    }
    // The signature has to be the last row of this list, as the test below looks at no other.
    QList<LayoutItem> firstPage = layout.firstPage(sources, fit, recordDate);
    // Before a second page the signature closes the note: after that page's texts when the first
    // page's go on past it.
    if (layout.secondPage && !firstPage.isEmpty() && firstPage.last().closing)
        firstPage.last().closes = TextFlow::Closes::Printout;
    LayoutItems::draw(frame.document(), firstPage);
    // Follows the rows, because it sets the flow's page bottom to the footer rule, and precedes
    // startSecondPage, which ends the page the footer belongs on.
    frame.finishFirstPage();
    if (layout.secondPage) {
        frame.startSecondPage();
        LayoutItems::draw(frame.document(), layout.secondPage(sources, frame.logoFit(), recordDate));
    }
    frame.close(sources.showsPrintDialog());
}

} // namespace NoteDocument
