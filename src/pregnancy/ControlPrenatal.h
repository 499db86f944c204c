#pragma once

#include "pregnancy/PrenatalChecklist.h"

#include <QWidget>

#include <array>

class PatientColumnsRead;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TypingHold;
struct QueryRows;

// The prenatal checklist of one patient: fourteen studies ticked, two risk questions answered,
// two short texts typed. Ticks and answers go to the window's working copy at once, the texts
// stay in their fields; "Guardar y Salir" and every other way out (the title bar, the main
// window's close) write the row and close, "Imprimir" prints the window as it stands without
// saving. It opens
// window-modal over the main window, so one checklist is open at a time.
class ControlPrenatal : public QWidget {
    Q_OBJECT
public:
    explicit ControlPrenatal(QWidget* owner);

    // A new window loaded with the patient's checklist, shown over `owner`.
    static ControlPrenatal* open(QWidget* owner, const QString& patientId);

    // Empties the working copy and loads the patient's row into it and the controls; a key
    // without a row leaves the checklist empty. A row whose photo or attachments are large
    // arrives from away from the window's thread, the controls disabled meanwhile.
    void Mostrar(const QString& patientId);
    // Writes the working copy and the texts into the row of PacienteID; false, with the message
    // shown, when the update fails. A key without a row writes nothing.
    bool Guardar();
    // Empties the working copy and the two texts; the boxes and buttons keep what they show.
    void Limpiar();
    // Prints the prenatal-control sheet of what the window holds now.
    void Imprimir();

    void Canvas2_MouseDown(); // "Guardar y Salir"

    QString PacienteID;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildChecks();
    void buildRisks();
    void buildTexts();
    // The controls from the working copy: "X" ticks, "" unticks, "Si"/"No" choose a button,
    // "" chooses none; any other value leaves the control as it is.
    void showChecklist();
    static void showRisk(QButtonGroup* risk, const QString& answer);
    static QString riskAnswer(const QButtonGroup* risk);
    PrenatalChecklist current() const;
    void showRow(const QueryRows& rows);
    // The checklist's controls take no clicks and no typing while the row is on its way.
    void setControlsEnabled(bool enabled);

    PrenatalChecklist m_checklist; // the marks and risk answers; the texts live in their fields
    QString m_patientName;         // surnames and given names of PacienteID's row
    PatientColumnsRead* m_row;
    TypingHold* m_typing;          // what is typed into a text while the row is on its way
    bool m_rowShown = false;       // the controls show PacienteID's row
    std::array<QCheckBox*, PrenatalChecklist::CheckCount> m_checks{};
    QButtonGroup* m_pretermRisk = nullptr;      // RadioButtonRPP
    QButtonGroup* m_preeclampsiaRisk = nullptr; // RadioButtonRP2
    QLineEdit* m_emp = nullptr;
    QLineEdit* m_gestationalAge = nullptr;
    QCheckBox* m_printDialog = nullptr; // CheckBoxImpresion, hidden and always ticked
};
