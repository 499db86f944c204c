#pragma once

#include "output/Letterhead.h"

#include <QString>

#include <optional>

struct PrintedDocument;

// The free-document layouts with fixed positions, one US Letter page written to "NE0001.pdf":
// in letterhead mode "C" the practice header and footer surround the document, in "M" page 1 of
// the layout's page template lies under it, in "NM" (sheets with a printed letterhead) the page
// is otherwise bare. The items move up in mode "C", below the drawn header, and down in the others.
namespace FixedDocumentLayout {

// The top edges of the body items in one letterhead mode.
struct Tops {
    double labels; // "Paciente" and "Fecha"
    double lines;  // the patient's name and the date
    double title;
    double content;
};

struct Layout {
    const char* letterheadTemplate;
    bool patientAndDate; // the labels, the patient's name and the date on page 1; further pages always
    Tops inModeC;
    Tops inOtherModes;
    double contentHeight;
    std::optional<double> signatureTop; // "Nombre y Firma del Médico"
    Letterhead::FooterTexts footer;
};

// "Carta": the whole letter page.
extern const Layout Carta;
// "Media Carta": everything in the upper half of the letter page.
extern const Layout MediaCarta;
// "Membretado": the title and the content only on page 1.
extern const Layout Membretado;

void print(const Layout& layout, const PrintedDocument& document, const Letterhead& letterhead, bool showPrintDialog);

} // namespace FixedDocumentLayout
