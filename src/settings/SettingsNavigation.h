#pragma once

class Panel;

// Moves that the settings pages share.
namespace SettingsNavigation {

// Back to the patient page, as the record pages' "Pacientes" labels lead back to it, once the
// settings page shown has stored what was typed on it.
void returnToPatientList(Panel& panel);

// Takes the keyboard focus away from whichever control of the window holds it.
void clearKeyboardFocus();

} // namespace SettingsNavigation
