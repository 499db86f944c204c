#pragma once

class HistoryPrintSources;

// The paediatric clinical history (HC0003): "HC0003.pdf", two Letter pages. Page one holds the
// patient and parents, the antecedents, the psychomotor milestones and the systems review;
// page two the ages at which foods began, hygiene, the physical examination and observations.
// The blood group is the patient page's (hc_grupo2): the paediatric history keeps none of its own.
namespace PaediatricHistoryDocument {

void print(const HistoryPrintSources& sources);

} // namespace PaediatricHistoryDocument
