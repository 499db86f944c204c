#pragma once

#include "output/Letterhead.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

class Panel;

// The imaging report shown, as its printouts write it, taken from the window at the moment of
// printing. The pictures are the slots' stored JPEG bytes: each printout decodes the copy its box
// needs, never the canvas copy and never the whole picture.
struct PrintedImagingReport {
    static constexpr int SlotCount = 10;

    QString title;
    QString content;
    QString clinicalDiagnosis;
    QString ultrasoundDiagnosis;
    QString sonographicDescription;
    // The five diagnoses of the report sub-page, as typed or picked.
    QStringList diagnoses;
    // The surnames and given-names labels joined by one blank.
    QString patientName;
    // The report date as d/m/yyyy; empty when it names no real day.
    QString date;
    // Empty bytes: an empty slot.
    std::array<QByteArray, SlotCount> pictures;
    Letterhead letterhead;

    static PrintedImagingReport fromWindow(Panel& panel);
};
