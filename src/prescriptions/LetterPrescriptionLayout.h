#pragma once

struct Letterhead;
struct PrintedPrescription;

// The prescription on a US Letter page with the practice's letterhead, written to
// "REC0001.pdf". In letterhead mode "C" the page carries the logos, the practice and physician
// header, the patient and date block and the footer with the address and contacts; in the
// other modes (sheets with a printed letterhead, or page 1 of "receta.pdf" under the page in
// mode "M") only a compact patient line with the date, and under it the diagnosis. Then the vital
// signs, the next appointment and the drug table or the treatment text, each below what stands
// above it. A drug table or treatment that runs on continues on further pages of the letterhead
// with the patient line (and the footer), within the same part of the sheet as on page 1.
namespace LetterPrescriptionLayout {

enum class Variant {
    HalfPage,        // "Predeterminado": the content in the upper half, the footer at y 350
    FullPage,        // "Carta": the footer at the foot of the page
    HalfPageWithAge, // "Diseño 2": the age after the name, the time, a notice above the footer
};

void print(Variant variant, const PrintedPrescription& prescription, const Letterhead& letterhead,
           bool showPrintDialog);

} // namespace LetterPrescriptionLayout
