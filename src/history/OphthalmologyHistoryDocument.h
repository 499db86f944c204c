#pragma once

class HistoryPrintSources;

// The ophthalmology clinical history (HC0002): "HC0002.pdf", two Letter pages. Page one holds
// the patient line, the antecedents, the ophthalmological examination with acuity and
// refraction and the first bilateral findings, right eye (OD) left and left eye (OI) right;
// page two the other bilateral findings and the general examination down to the treatment.
namespace OphthalmologyHistoryDocument {

void print(const HistoryPrintSources& sources);

} // namespace OphthalmologyHistoryDocument
