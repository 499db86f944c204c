/*
 * Reads a control's shown text from the history page at each call.
 */
#include "history/HistoryPrintSources.h"

#include "history/HistoriaClinicaPage.h"
#include "mainwindow/Panel.h"

QString HistoryPrintSources::text(const char* name) const
{
    return panel().historia().shownText(QLatin1String(name));
}
