#include "history/HistoryPrintSources.h"

#include "history/HistoriaClinicaPage.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/Panel.h"
#include "output/PatientLines.h"
#include "settings/PreferenciasPage.h"

HistoryPrintSources::HistoryPrintSources(Panel& panel)
    : m_panel(panel)
{
}

QString HistoryPrintSources::text(const char* name) const
{
    return m_panel.historia().shownText(QLatin1String(name));
}

// The labels Paciente9 and Paciente10, which head the imaging page.
QString HistoryPrintSources::patientName() const
{
    return PatientLines::name(m_panel.imagenes().shownSurnames(), m_panel.imagenes().shownGivenNames());
}

ShownIdentification HistoryPrintSources::identification() const
{
    return m_panel.pacientes().shownIdentification();
}

Letterhead HistoryPrintSources::letterhead() const
{
    return Letterhead::fromWindow(m_panel);
}

bool HistoryPrintSources::showsPrintDialog() const
{
    return m_panel.preferencias().showsPrintDialog();
}
