#pragma once

#include "pregnancy/PrenatalChecklist.h"

#include <QString>

// The prenatal-control sheet "CP0001.pdf": one US-Letter page with the patient's name, the
// fourteen studies with their marks, the two risk answers and the two texts, as the checklist
// window holds them. In letterhead mode "M" the half-letter template lies under the page; the
// sheet has no header, logo or footer in any mode. The checklist window always asks for the print dialog.
namespace PrenatalSheet {

void print(const QString& patientName, const PrenatalChecklist& checklist, bool showPrintDialog);

} // namespace PrenatalSheet
