#pragma once

class NotePrintSources;

// The progress note of gynaecology (NE0001) and of general medicine and the custom specialty
// (NE0004), both written to "NE0001.pdf": the patient, the vital signs, the note beside the
// treatment, the diagnoses and, for gynaecology, the pregnancy line on the first page; the
// exploration and the laboratory studies on a second page when either is written.
namespace GeneralNoteDocument {

enum class Layout { Gynaecology, General };

void print(const NotePrintSources& sources, Layout layout);

} // namespace GeneralNoteDocument
