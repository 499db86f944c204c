/*
 * Gathers what a printout needs from several pages and from shared variables into one value. The
 * texts are copies, while the two drug lists stay the page's own and are only pointed at.
 */
#include "prescriptions/PrintedPrescription.h"

#include "app/Variables.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/Panel.h"
#include "output/PatientLines.h"
#include "patients/PacientesPage.h"
#include "prescriptions/RecetasPage.h"

PrintedPrescription PrintedPrescription::fromWindow(Panel& panel)
{
    const RecetasPage& page = panel.recetas();
    const RecetasPage::ShownTexts shown = page.shownTexts();
    PrintedPrescription printed;
    // The labels Paciente9 and Paciente10, which head the imaging page.
    printed.surnames = panel.imagenes().shownSurnames();
    printed.givenNames = panel.imagenes().shownGivenNames();
    // Age and date come from shared variables, so they are those of the prescription and patient
    // last loaded there.
    printed.age = Variables::pedad2;
    printed.address = panel.pacientes().shownIdentification().direccion;
    printed.date = Variables::re_creacion;
    printed.time = shown.time;
    printed.diagnosis = shown.diagnosis;
    printed.treatment = shown.treatment;
    printed.vitalSigns = shown.vitalSigns;
    printed.nextAppointment = shown.nextAppointment;
    printed.drugLines = page.printsDrugLines();
    // The lists must be filled before a layout reads them, and the page must outlive this value.
    printed.drugList = &page.ListboxReceta();
    printed.drugTextList = &page.ListboxRecetas2();
    return printed;
}

QString PrintedPrescription::patientName() const
{
    return PatientLines::name(surnames, givenNames);
}
