#pragma once

#include "imaging/PrintedImagingReport.h"
#include "imaging/ReportPictures.h"
#include "output/DocumentFrame.h"
#include "output/LayoutItem.h"
#include "output/PageHead.h"
#include "output/TimesText.h"

#include <functional>
#include <span>

struct PrintSettings;

// The page every imaging printout is written on: US Letter, pictures at 300 dots per inch, in
// letterhead mode "M" on page 1 of "formato_carta.pdf". The fixed layouts draw the practice
// header and footer of mode "C" and the head and signature items their print tags name; a
// layout adds its body between them (the report text) and after them (the pictures). The items
// stand where the print settings put them, in boxes of the logo fit; an item whose font size
// is not positive is left out.
//
// The head (the patient's name and label, the date, the title) keeps its places: a long name
// wraps before the date beside it, and a title that would reach the name or the date stands
// below them. What the settings put below the name's first line (the report text, a title there)
// moves down by the head's extra lines; the signature items and the pictures move only where the
// head would reach them.
class ImagingFrame {
public:
    static constexpr double ReportTextHeight = 900;

    ImagingFrame(const QString& outputName, const PrintedImagingReport& report);

    MyDynaPDFMBS& document() { return m_frame.document(); }
    const LogoFit& logoFit() const { return m_frame.logoFit(); }
    bool practiceMode() const { return m_report.letterhead.writesPracticeTexts(); }

    // In mode "C": the logos, the header rule and the practice and physician lines.
    void drawHeader();
    // The patient's name while the tags hold "Paciente", its label with "PacienteTL"; the date
    // with its label ("Fecha"); the title ("TITULO").
    void drawHeadItems(const PrintSettings& placement);
    // The physician's name ("Medico") and the signature caption ("Firma"), see drawSignature.
    void drawSignatureItems(const PrintSettings& placement);
    // In mode "C": the footer rule, the address and the contact line.
    void drawFooter();

    // The items one by one.
    void drawPatientLabel(const PrintSettings& placement);
    // With `besideDate`, the name wraps before the date's place.
    void drawPatientName(const PrintSettings& placement, bool besideDate);
    void drawDate(const PrintSettings& placement);
    void drawTitle(const PrintSettings& placement);
    // Justified, as wide as the free documents' content: the imaging report's own width setting
    // was never read by its printouts.
    void drawReportText(const PrintSettings& placement, double height = ReportTextHeight);
    // The diagnoses that are not empty, one a line under the caption "Diagnósticos:", reading on
    // from the report text (at the report text's place when there is none), as wide as it.
    void drawDiagnoses(const PrintSettings& placement);
    // The physician's name and the caption under it, the ones asked for, as one block closing the
    // report (LayoutItems::closing): at its place while the report text and the diagnoses end above
    // it, after their end on the page where they end when they go on past the page. Its texts
    // stand under the foot of a picture already drawn that they would touch.
    void drawSignature(const PrintSettings& placement, bool physician, bool caption);
    void drawPictures(std::span<const PictureCell> cells);
    // Ends the page and draws the cells on a page of the frame's continuation (see
    // continueOnFramePages), moved down as one under its patient line where they would cover it.
    // Without a picture in any of their slots there is no such page.
    void drawPicturesOnNextPage(std::span<const PictureCell> cells);

    // Ends the page and begins a plain one, with a head of its own: no template, header or footer
    // in any mode.
    void beginPlainPage();

    // The report text is free (TimesText::writeFree): what does not fit above the next item
    // continues on pages of the frame (the template in mode "M", header and footer in mode "C")
    // that carry the patient line `patientLine` draws, from `top` down, moved as far as the head
    // of the open page moved what stands below it: called once that head is drawn.
    void continueOnFramePages(std::function<void()> patientLine, double top);
    // As continueOnFramePages, on plain pages (see beginPlainPage) that carry the patient line alone.
    void continueOnPlainPages(std::function<void()> patientLine, double top);
    // The head items without the title: the patient's name ("Paciente"), its label ("PacienteTL")
    // and the date ("Fecha").
    void drawPatientItems(const PrintSettings& placement);
    // Writes the file and prints it.
    void close(bool showPrintDialog);

private:
    // How far the centred items must move down to stand under the foot of what the page drew that
    // reaches into them from above.
    double belowWhatTheyTouch(const QList<LayoutItem>& items);

    TimesText::Box itemBox(double x, double y) const;
    // A new page begins without a head.
    void forgetHead();

    const PrintedImagingReport& m_report;
    DocumentFrame m_frame;

    PageHead m_head;       // of the open page
    double m_nameDrop = 0; // the name's extra lines, which every page's patient line takes
};
