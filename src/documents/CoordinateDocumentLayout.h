#pragma once

#include <QString>

struct PrintSettings;
struct PrintedDocument;

// The free document placed by the practice's print settings, one US Letter page written to
// "DOC0001.pdf": each item at its position, width and font size, the body always and every
// other item only while its tag word ("Paciente", "Fecha", "Titulo", "Medico", "Firma") occurs in
// the print tags. No header, logo, rule or footer in any letterhead mode; in mode "M" page 1 of
// "formato_carta.pdf" lies under the page.
namespace CoordinateDocumentLayout {

void print(const PrintedDocument& document, const QString& physicianName, const PrintSettings& placement,
           bool showPrintDialog);

} // namespace CoordinateDocumentLayout
