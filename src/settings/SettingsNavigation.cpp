/*
 * Leads from a settings page to the patient page and drops the keyboard focus.
 */
#include "settings/SettingsNavigation.h"

#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "patients/PacientesPage.h"

#include <QApplication>

namespace SettingsNavigation {

void returnToPatientList(Panel& panel)
{
    // When showPage returns false the focus stays where it is, so typing can go on.
    if (panel.showPage(PageIndex::Pacientes, [&panel] { panel.pacientes().openForCurrentPatient(); }))
        clearKeyboardFocus();
}

void clearKeyboardFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace SettingsNavigation
