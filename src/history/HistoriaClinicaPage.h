#pragma once

#include "mainwindow/PatientRecordPage.h"

// The clinical history of the current patient.
class HistoriaClinicaPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit HistoriaClinicaPage(QWidget* parent = nullptr);
};
