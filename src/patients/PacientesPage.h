#pragma once

#include "mainwindow/PatientRecordPage.h"

// The patient page: the patient list and the identification sheet.
class PacientesPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit PacientesPage(QWidget* parent = nullptr);
};
