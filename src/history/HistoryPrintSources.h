#pragma once

#include "output/Letterhead.h"
#include "patients/PacientesPage.h"

#include <QString>

class Panel;

// What the clinical-history printouts read, as the window shows it at the moment of printing:
// the clinical-history page's controls, the patient's name labels and identification sheet,
// the letterhead and the print-dialog preference. Nothing is trimmed; unsaved edits count.
class HistoryPrintSources {
public:
    explicit HistoryPrintSources(Panel& panel);

    // The text of the clinical-history control `name`; "hc_ahf(0)" and "hc_ahf(1)" are the two
    // family-history areas.
    QString text(const char* name) const;
    // The surnames label, one blank, the given-names label.
    QString patientName() const;
    ShownIdentification identification() const;
    Letterhead letterhead() const;
    bool showsPrintDialog() const;

private:
    Panel& m_panel;
};
