#pragma once

#include "output/LayoutItem.h"
#include "output/LogoFit.h"

#include <QString>

#include <functional>

class NotePrintSources;

// What the progress-note printouts share: the clinical document frame around their rows, and
// the patient's name and the note's date at the top of a page.
namespace NoteDocument {

// "Paciente" and "Fecha" at captionY, the patient's name and the date 8 points below; the
// date's box, one logo box wide and right-aligned, starts at dateX.
QList<LayoutItem> heading(const LogoFit& fit, const QString& patientName, double captionY, double dateX,
                          const QString& date);

// The signature caption "Nombre y Firma del Médico", centred under the first page's body: it
// closes the body's texts, and follows the end of one that goes on past the page.
LayoutItem signature(const LogoFit& fit);

struct Layout {
    QString outputName;           // in the user's private temporary folder, replaced whole
    bool footerTextsInEveryMode;  // else the address and contacts only in letterhead mode "C"
    // The first page's rows, from the logo box and the record date as printed (d/m/yyyy).
    std::function<QList<LayoutItem>(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)>
        firstPage;
    // The second page's rows, the record date as printed on the first; a layout without one
    // leaves it empty.
    std::function<QList<LayoutItem>(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)>
        secondPage;
    // The heading of the second page, that also heads the pages on which long texts continue; a
    // layout without it continues them on pages of the frame with the first page's patient line.
    std::function<QList<LayoutItem>(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)>
        secondPageHeading;
    double patientLineDateX = 72; // the right-aligned date's box on the first page
};

// Writes the document in the clinical document frame (header, first page, footer, the bare
// second page when the layout has one), closes it and prints it as the preferences say. The
// notes, treatments and findings are free texts: what does not fit continues on further pages.
void print(const NotePrintSources& sources, const Layout& layout);

} // namespace NoteDocument
