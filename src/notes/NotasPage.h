#pragma once

#include "mainwindow/PatientRecordPage.h"

// The progress notes of the current patient.
class NotasPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit NotasPage(QWidget* parent = nullptr);
};
