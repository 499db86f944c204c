#include "settings/SettingsNavigation.h"

#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "patients/PacientesPage.h"

#include <QApplication>
#include <QStackedWidget>

namespace SettingsNavigation {

void returnToPatientList(Panel& panel)
{
    if (!panel.storeShownSettingsPage())
        return;
    panel.pacientes().openForCurrentPatient();
    panel.PagePanelInicio()->setCurrentIndex(PageIndex::Pacientes);
    clearKeyboardFocus();
}

void clearKeyboardFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace SettingsNavigation
