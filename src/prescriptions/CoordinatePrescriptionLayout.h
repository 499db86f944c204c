#pragma once

#include <QString>

struct PrintSettings;
struct PrintedPrescription;

// The prescription placed by the practice's print settings, one US Letter page written to
// "REC0001.pdf" (more when the drug table runs on): with the setting "Si" for the text items,
// the patient line, the vital signs and the next appointment always, and every other item only
// while its tag word occurs in the print tags; then the drug table or the treatment text. No
// header, logo, rule or footer in any letterhead mode; in mode "M" page 1 of "receta.pdf" lies
// under the first page. The drug table or the treatment starts at its place, or after the end of a
// text above it that runs on past the page, and ends on each page above what stands below its top;
// when it runs on, the items below its place, the physician's name and the signature caption
// follow its end.
namespace CoordinatePrescriptionLayout {

enum class Variant {
    Plain,   // "Diseño Personalizado"
    WithAge, // "Diseño Personalizado 2": the age 95 points left of the date
};

void print(Variant variant, const PrintedPrescription& prescription, const QString& physicianName,
           const PrintSettings& placement, bool showPrintDialog);

} // namespace CoordinatePrescriptionLayout
