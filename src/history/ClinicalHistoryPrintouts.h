#pragma once

#include "history/HistoryPrintSources.h"

class Panel;

// The clinical-history printouts of the window, one per specialty layout: each writes its PDF
// into the user's private temporary folder from the window as it stands and prints it, with the
// print dialog first when the preferences ask for it.
class ClinicalHistoryPrintouts {
public:
    // `patientColumns`: those of AdultHistoryDocument::patientColumns() as the patient's row
    // holds them, none when it could not be read.
    ClinicalHistoryPrintouts(Panel& panel, std::optional<QHash<QString, QString>> patientColumns);

    void HC0001(); // gynaecology-obstetrics, "HC0001.pdf"
    void HC0002(); // ophthalmology, "HC0002.pdf"
    void HC0003(); // paediatrics, "HC0003.pdf"
    void HC0004(); // general medicine, "HC0001.pdf"
    void HC0005(); // psychology, "HC0001.pdf"

    // The layout of specialty code 1 to 5; any other code (6, the custom record) prints nothing.
    void printForSpecialty(int specialty);

private:
    HistoryPrintSources m_sources;
};
