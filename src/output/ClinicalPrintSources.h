#pragma once

#include "output/Letterhead.h"
#include "patients/PacientesPage.h"

#include <QString>

class Panel;

// What every clinical-history and progress-note printout reads of the window at the moment of
// printing, whatever page it prints: the patient's name labels and identification sheet, the
// letterhead and the print-dialog preference. Nothing is trimmed; unsaved edits count.
class ClinicalPrintSources {
public:
    explicit ClinicalPrintSources(Panel& panel);

    // The surnames label, one blank, the given-names label.
    QString patientName() const;
    ShownIdentification identification() const;
    // "EDAD :" … "TELÉFONOS: " … from the identification sheet.
    QString identificationLine() const;
    Letterhead letterhead() const;
    bool showsPrintDialog() const;

protected:
    Panel& panel() const { return m_panel; }

private:
    Panel& m_panel;
};
