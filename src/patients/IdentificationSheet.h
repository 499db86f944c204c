#pragma once

#include <QStackedWidget>

class IconButton;
class PickListCombo;
class QComboBox;
class QDateEdit;
class QLineEdit;
class SegmentedControl;

// The patient's identification sheet: page 0 "Ficha" with the identification data, page 1
// "Otros" with the parents and the blood group. It only lays the fields out under their
// captions; the patient page fills, reads, clears and enables them.
class IdentificationSheet : public QStackedWidget {
    Q_OBJECT
public:
    enum Page : int { Ficha = 0, Otros = 1 };

    explicit IdentificationSheet(QWidget* parent = nullptr);

    // Page "Ficha".
    QLineEdit* const papellidos;
    QLineEdit* const pnombres;
    QDateEdit* const DateControl1; // birth date
    QLineEdit* const pedad;        // age text
    SegmentedControl* const SegmentedControlSexo;
    QLineEdit* const ptelefono;
    QLineEdit* const pcelular;
    QLineEdit* const pcorreo;
    QLineEdit* const presponsable;
    QLineEdit* const pdireccion;
    PickListCombo* const preferencia; // who referred the patient
    IconButton* const CanvasReferencia;
    QLineEdit* const pid; // identification number

    // Page "Otros".
    QLineEdit* const hcp_papa;
    QLineEdit* const hcp_papaedad;
    QLineEdit* const hcp_papaprofesion;
    QLineEdit* const hcp_mama;
    QLineEdit* const hcp_mamaedad;
    QLineEdit* const hcp_mamaocupacion;
    QComboBox* const hc_grupo2; // blood group
};
