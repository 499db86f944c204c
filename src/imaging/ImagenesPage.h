#pragma once

#include "mainwindow/PatientRecordPage.h"

// The imaging and study reports of the current patient.
class ImagenesPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit ImagenesPage(QWidget* parent = nullptr);
};
