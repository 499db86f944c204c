/*
 * Fetches the shared print values from the window's pages through one Panel reference, so the
 * Panel has to outlive this object. Each method asks anew when called, and the wording of the
 * patient lines is left to PatientLines.
 */
#include "output/ClinicalPrintSources.h"

#include "imaging/ImagenesPage.h"
#include "mainwindow/Panel.h"
#include "output/PatientLines.h"
#include "settings/PreferenciasPage.h"

ClinicalPrintSources::ClinicalPrintSources(Panel& panel)
    : m_panel(panel)
{
}

// The labels Paciente9 and Paciente10, which head the imaging page.
QString ClinicalPrintSources::patientName() const
{
    return PatientLines::name(m_panel.imagenes().shownSurnames(), m_panel.imagenes().shownGivenNames());
}

ShownIdentification ClinicalPrintSources::identification() const
{
    return m_panel.pacientes().shownIdentification();
}

QString ClinicalPrintSources::identificationLine() const
{
    // Taken once, so the four fields come from the same reading of the sheet.
    const ShownIdentification patient = identification();
    return PatientLines::identificationLine(patient.edad, patient.sexo, patient.direccion, patient.telefono);
}

Letterhead ClinicalPrintSources::letterhead() const
{
    return Letterhead::fromWindow(m_panel);
}

bool ClinicalPrintSources::showsPrintDialog() const
{
    return m_panel.preferencias().showsPrintDialog();
}
