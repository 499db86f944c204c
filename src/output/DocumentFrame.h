#pragma once

#include "output/LogoFit.h"
#include "output/MyDynaPDFMBS.h"

#include <QString>

#include <functional>

// What a layout chooses of its document frame; everything else is the same for every printout.
struct FrameSettings {
    QString outputName;           // the file written into the user's private temporary folder
    QString letterheadTemplate;   // empty: a blank first page; else the letterhead switch with this
                                  // page template of the data folder
    bool imageResolution = false; // pictures at no more than 300 dpi
    bool fontFolder = false;      // the SanvoraFonts folder joins the font search
    // The sheet itself is the document (a letter left empty still prints its page); otherwise a
    // page with nothing drawn means print settings that place nothing, and is not printed.
    bool blankPagePrints = false;
};

// The frame every layout writes its printout in. Constructing it opens the document: the output
// file in the user's private temporary folder, the document information, US Letter pages measured
// in points from the top-left corner, the first page, the font folder and the logo fit. The first
// page is blank, or with a letterhead template it follows Variables::cen_membretado: "M" lays page
// 1 of the template under it, "C" and "NM" leave it blank; a template missing from the data folder
// is said once (see SuppliedPdf) and the pages stay blank. The layout then draws on document() and
// ends with close(). Failures are reported by the document's error handler and the frame goes on.
class DocumentFrame {
public:
    explicit DocumentFrame(const FrameSettings& settings);
    DocumentFrame(const DocumentFrame&) = delete;
    DocumentFrame& operator=(const DocumentFrame&) = delete;

    MyDynaPDFMBS& document() { return m_document; }
    const LogoFit& logoFit() const { return m_logoFit; }
    // Empty when the private temporary folder could not be had.
    const QString& outputFile() const { return m_outputFile; }

    // Ends the page and begins another like the first: on page 1 of the letterhead template where
    // the first page has it, else blank.
    void beginFramePage();
    // Whether the pages lie on the letterhead template: what a further page carries then stands
    // where the first page has it, inside the room the template leaves free.
    bool onTemplatePages() const { return m_templatePages; }
    // The free texts of a page continue (see TextFlow) on pages begun by beginFramePage, on which
    // `pageItems` draws the layout's continuation items (letterhead, patient line), in `area`.
    // It runs whenever a page ends, as late as close(): what it refers to must live until then.
    void continueOnFramePages(std::function<void()> pageItems, TextFlow::Area area);

    // Ends the page, writes the file and prints it, after the print dialog when showPrintDialog.
    // A file that could not be written is not printed: the user reads why once, from the PDF layer.
    // A document on which the layout drew nothing is neither written nor printed, unless its blank
    // page prints; the user is told.
    void close(bool showPrintDialog);

private:
    void openFirstPage(const QString& letterheadTemplate);

    MyDynaPDFMBS m_document;
    QString m_outputFile;
    LogoFit m_logoFit;
    bool m_templatePages = false;
    bool m_blankPagePrints = false;
};
