#pragma once

#include "imaging/PrintedImagingReport.h"
#include "imaging/ReportPictures.h"
#include "output/DocumentFrame.h"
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
    // The physician's name ("Medico") and the signature caption ("Firma").
    void drawSignatureItems(const PrintSettings& placement);
    // In mode "C": the footer rule, the address and the contact line.
    void drawFooter();

    // The items one by one.
    void drawPatientLabel(const PrintSettings& placement);
    void drawPatientName(const PrintSettings& placement);
    void drawDate(const PrintSettings& placement);
    void drawTitle(const PrintSettings& placement);
    // Justified, as wide as the free documents' content: the imaging report's own width setting
    // was never read by its printouts.
    void drawReportText(const PrintSettings& placement, double height = ReportTextHeight);
    void drawPhysician(const PrintSettings& placement);
    void drawSignatureCaption(const PrintSettings& placement);
    void drawPictures(std::span<const PictureCell> cells);
    // Ends the page and draws the cells on a page of the frame's continuation (see
    // continueOnFramePages), moved down as one under its patient line where they would cover it.
    void drawPicturesOnNextPage(std::span<const PictureCell> cells);

    // Ends the page and begins a plain one: no template, header or footer in any mode.
    void beginPlainPage();

    // The report text is free (TimesText::writeFree): what does not fit above the next item
    // continues on pages of the frame (the template in mode "M", header and footer in mode "C")
    // that carry the patient line `patientLine` draws, from `top` down.
    void continueOnFramePages(std::function<void()> patientLine, double top);
    // The head items without the title: the patient's name ("Paciente"), its label ("PacienteTL")
    // and the date ("Fecha").
    void drawPatientItems(const PrintSettings& placement);
    // Writes the file and prints it.
    void close(bool showPrintDialog);

private:
    TimesText::Box itemBox(double x, double y) const;

    const PrintedImagingReport& m_report;
    DocumentFrame m_frame;
};
