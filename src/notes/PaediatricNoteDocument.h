#pragma once

class NotePrintSources;

// The paediatric progress note (NE0003), one Letter page "NE0003.pdf": the patient line, the
// growth and vital-signs line, the reason, the examination, the diagnosis and the observations.
// Its footer carries the practice's address and contacts in every letterhead mode.
namespace PaediatricNoteDocument {

void print(const NotePrintSources& sources);

} // namespace PaediatricNoteDocument
