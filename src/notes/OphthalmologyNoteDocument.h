#pragma once

class NotePrintSources;

// The ophthalmology progress note (NE0002), one Letter page "NE0002.pdf": the patient line, the
// vital signs and the eye examination, acuity and refraction in three columns, the bilateral
// findings right eye (OD) at the left and left eye (OI) at the right.
namespace OphthalmologyNoteDocument {

void print(const NotePrintSources& sources);

} // namespace OphthalmologyNoteDocument
