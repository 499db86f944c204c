#pragma once

#include <QStringList>

class HistoryPrintSources;

// The clinical history of gynaecology-obstetrics (HC0001), general medicine (HC0004) and
// psychology (HC0005): "HC0001.pdf", two Letter pages drawn from the page as it stands. Page one
// holds the antecedents and the systems review, page two the present illness, the examination,
// the studies, the diagnoses and the treatment. Only the gynaecology layout reads columns of the
// patient's row, the gynaecological studies, which the sources hold.
namespace AdultHistoryDocument {

enum class Layout { Gynaecology, GeneralMedicine, Psychology };

void print(const HistoryPrintSources& sources, Layout layout);
// The columns of the patient's row the printouts read from their sources.
QStringList patientColumns();

} // namespace AdultHistoryDocument
