#pragma once

class HistoryPageWriter;

// The lower part of the clinical history's second page, the same in the general and the
// ophthalmology layouts: "Exploración Física." with the vital-signs line and the examination
// text, the laboratory and imaging studies, the diagnoses and the treatment.
namespace HistoryExaminationBlock {

void write(HistoryPageWriter& page);

} // namespace HistoryExaminationBlock
