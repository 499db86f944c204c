#pragma once

#include "mainwindow/PatientRecordPage.h"

// The prescriptions of the current patient.
class RecetasPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit RecetasPage(QWidget* parent = nullptr);
};
