#pragma once

#include "pregnancy/PregnancyFields.h"

#include <QObject>

class NotasPage;
class Panel;
class PregnancySwitch;
class QLineEdit;
class QStackedWidget;
class SegmentedControl;

// The pregnancy of the progress note shown: its dating against the note's date, the "Embarazo:"
// switch, the take-over of a running pregnancy into a new note, the pregnancy chart's start
// date, the patient's age in weeks, and the openers of the studies sub-form and the prenatal
// checklist. Everything acts for the current patient; without one nothing is written.
class NotePregnancy : public QObject {
    Q_OBJECT
public:
    // Wires the pregnancy controls `page` holds; `notePages` is its PagePanelNE.
    NotePregnancy(NotasPage& page, Panel& panel, QStackedWidget* notePages);

    // Dates the note's FUR against its date; past the last week it ends the pregnancy on the
    // note and in the record. The trimester then shown is kept in the pregnancy record.
    void EmbarazoNE();
    // A new note takes over the record's answer and, while pregnant, its FUR and a dating of its own.
    void EmbarazoNEComprobar();
    // The record's answer and FUR become empty texts.
    void NotasEliminarEmbarazo();
    // The patient's age in weeks, from the identification sheet's birth date to now.
    void CalcularSemanas();
    // The switch shows the answer the note holds.
    void showAnswer();

    void Canvas1_MouseDown();       // the chart button: the chart's start date and the chart page
    void PushButton23_Action();     // "Generar": stores the typed start date
    void CanvasPlanificacion4_MouseDown();
    void CanvasControlEmbarzo_MouseDown();
    void CanvasControlPrenatal_MouseDown();

private:
    QLineEdit* field(const char* name) const;
    void showChart();
    // Reports a write of the pregnancy record that failed.
    static void reportFailure(bool stored, const QString& error);

    NotasPage& m_page;
    Panel& m_panel;
    QStackedWidget* m_notePages;
    SegmentedControl* m_selector;
    PregnancyFields m_fields;
    PregnancySwitch* m_switch;
    QLineEdit* m_chartStart;
};
