#pragma once

struct PrintedPrescription;

// The prescription for stationery printed beforehand (a prescription pad): values only, at
// fixed places, on a blank US Letter page written to "REC0001.pdf", whatever the letterhead
// mode and the print settings. A drug table or treatment that runs on continues on further pages
// with the patient line, and the next appointment's value goes on the last.
namespace PadPrescriptionLayout {

void print(const PrintedPrescription& prescription, bool showPrintDialog);

} // namespace PadPrescriptionLayout
