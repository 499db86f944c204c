#pragma once

#include "output/DocumentFrame.h"
#include "output/Letterhead.h"

#include <QString>

#include <functional>

// What a clinical-history or progress-note layout chooses of its frame.
struct ClinicalFrameSettings {
    QString outputName; // "HC0001.pdf", "NE0002.pdf", …
    QString recordDate; // the record date as the page keeps it (Variables::pcreacion, ne_creacion)
    Letterhead::FooterTexts footer;
};

// The frame of the clinical-history and progress-note printouts, on blank US Letter pages in
// every letterhead mode. Constructing it opens the document and draws the first page's header
// (Letterhead::drawHeader). The layout then writes its first-page body, down to its signature
// caption, and calls finishFirstPage() for the footer; a layout with a second page calls
// startSecondPage() and writes that page's body, which carries no header or footer. close()
// ends the last page, writes the file and prints it.
class ClinicalDocumentFrame {
public:
    ClinicalDocumentFrame(const ClinicalFrameSettings& settings, const Letterhead& letterhead);

    MyDynaPDFMBS& document() { return m_frame.document(); }
    const LogoFit& logoFit() const { return m_frame.logoFit(); }
    // The record date as printed beside "Fecha" (d/m/yyyy), empty when it names no date.
    const QString& recordDateText() const { return m_recordDate; }

    void finishFirstPage();
    void startSecondPage();

    // The pages on which the free texts of a page continue (see TextFlow): a bare page like the
    // second, that begins with `heading`, or a page of the frame (header, `heading`, footer). The
    // continued texts stand from `top` down.
    using Heading = std::function<void(MyDynaPDFMBS& document)>;
    void continueOnBarePages(Heading heading, double top);
    void continueInFrame(Heading heading, double top);
    void close(bool showPrintDialog) { m_frame.close(showPrintDialog); }

private:
    DocumentFrame m_frame;
    Letterhead m_letterhead;
    Letterhead::FooterTexts m_footer;
    QString m_recordDate;
};
