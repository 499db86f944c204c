#pragma once

#include <QString>

class Panel;

// The free document as its printouts write it, taken from the window at the moment of printing:
// the documents page's form as it stands, unsaved edits included.
struct PrintedDocument {
    QString title;
    QString content;
    // The name typed on a document kept without a patient, else the patient's name labels.
    QString patientName;
    // The page's date as d/m/yyyy; empty when it names no real day.
    QString date;

    static PrintedDocument fromWindow(Panel& panel);
};
