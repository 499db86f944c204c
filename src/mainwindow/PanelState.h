#pragma once

#include "mainwindow/CarriedVitals.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>

// Window state that several pages of the main window share.
struct PanelState {
    bool mLockChanges = false;  // set by the record-list fillers, never reset
    bool mSeleccionar = false;  // a patient row has been chosen
    int Lista2 = 0;             // the patient row last chosen
    int Lista1 = 0;             // the row last chosen in the notes, prescriptions, catalogue or imaging list
    bool ActivarBuscar = false; // the patient list shows only the current patient

    QString mCurrentNotaID;
    QString mCurrentImagenesID;
    QString mCurrentCatalogoFiltro;

    // Creation moments of the patient, note and prescription shown, for their lock labels.
    QDateTime strCreacion;
    QDateTime strCreacion1;
    QDateTime strCreacion2;

    CarriedVitals vitals; // carried into the next new note or prescription (ta, ta2, temp, peso)

    std::array<QImage, 10> Foto; // full-size pictures of the imaging report shown (Foto1 … Foto10)
};
