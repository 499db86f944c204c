#pragma once

#include "mainwindow/CarriedVitals.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>

// One picture slot of the imaging report shown: the picture as the report stores it, never
// decoded here (a canvas or a printout decodes the copy it needs).
struct SlotPicture {
    QByteArray jpeg;      // the stored JPEG bytes; empty when the slot holds no picture or awaits them
    bool changed = false; // put here by the page since the report was shown, not yet stored
    bool awaited = false; // stored, its bytes still being read away from the window's thread

    bool holdsPicture() const { return !jpeg.isEmpty() || awaited; }
};

// Window state that several pages of the main window share.
struct PanelState {
    static constexpr int PictureSlots = 10;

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

    std::array<SlotPicture, PictureSlots> Foto; // the pictures of the imaging report shown (Foto1 … Foto10)
};
