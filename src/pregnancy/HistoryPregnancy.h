#pragma once

#include "pregnancy/PregnancyFields.h"

#include <QObject>

class HistoriaClinicaPage;
class Panel;
class PregnancySwitch;

// The pregnancy of the clinical history: the dating of its FUR against the history's date, its
// "Embarazo:" switch, and the buttons that save the history and open the studies sub-form and
// the prenatal checklist on the current patient.
class HistoryPregnancy : public QObject {
    Q_OBJECT
public:
    HistoryPregnancy(HistoriaClinicaPage& page, Panel& panel);

    // Fills the due date, gestational age and trimester from the FUR; writes nothing.
    void EmbarazoHC();

private:
    void openStudies();
    void openPrenatalChecklist();

    HistoriaClinicaPage& m_page;
    Panel& m_panel;
    PregnancyFields m_fields;
    PregnancySwitch* m_switch;
};
