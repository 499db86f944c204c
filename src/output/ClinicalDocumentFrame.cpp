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
    // What the head moved down to the footer goes on to the next page rather than under the rule.
    document().Flow.setPageBottom(m_footer.ruleY);
}

void ClinicalDocumentFrame::startSecondPage()
{
    document().EndPage();
    document().Append();
}

// The frame's pages are blank in every letterhead mode: a page begun like the first is bare.
void ClinicalDocumentFrame::continueOnBarePages(Heading heading, double top)
{
    m_frame.continueOnFramePages([this, heading = std::move(heading)]() { heading(document()); },
                                 {top, TextFlow::BlankPage.bottom});
}

void ClinicalDocumentFrame::continueInFrame(Heading heading, double top)
{
    m_frame.continueOnFramePages(
        [this, heading = std::move(heading)]() {
            m_letterhead.drawHeader(document(), logoFit());
            heading(document());
            m_letterhead.drawFooter(document(), logoFit(), m_footer);
        },
        {top, TextFlow::BlankPage.bottom});
}
