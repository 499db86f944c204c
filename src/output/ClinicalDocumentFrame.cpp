#include "output/ClinicalDocumentFrame.h"

#include "output/RecordDate.h"

// Logos go in at no more than 300 dpi: a camera picture would otherwise be embedded whole.
ClinicalDocumentFrame::ClinicalDocumentFrame(const ClinicalFrameSettings& settings, const Letterhead& letterhead)
    : m_frame({settings.outputName, QString(), true, false})
    , m_letterhead(letterhead)
    , m_footer(settings.footer)
    , m_recordDate(RecordDate::slashText(settings.recordDate))
{
    m_letterhead.drawHeader(document(), logoFit());
}

void ClinicalDocumentFrame::finishFirstPage()
{
    m_letterhead.drawFooter(document(), logoFit(), m_footer);
}

void ClinicalDocumentFrame::startSecondPage()
{
    document().EndPage();
    document().Append();
}

void ClinicalDocumentFrame::continueOnBarePages(Heading heading, double top)
{
    document().Flow.setContinuation([heading = std::move(heading), top](MyDynaPDFMBS& pdf) {
        pdf.EndPage();
        pdf.Append();
        heading(pdf);
        return TextFlow::Area{top, TextFlow::BlankPage.bottom};
    });
}

void ClinicalDocumentFrame::continueInFrame(Heading heading, double top)
{
    document().Flow.setContinuation([this, heading = std::move(heading), top](MyDynaPDFMBS& pdf) {
        pdf.EndPage();
        pdf.Append();
        m_letterhead.drawHeader(pdf, logoFit());
        heading(pdf);
        m_letterhead.drawFooter(pdf, logoFit(), m_footer);
        return TextFlow::Area{top, TextFlow::BlankPage.bottom};
    });
}
