#pragma once

#include <QString>

// Every destructive action asks first, with the same two buttons; Return answers "Cancelar".
namespace DeleteConfirmation {

// True when the user answers "Eliminar" (rather than "Cancelar") to `message`.
bool ask(const QString& message, const QString& explanation);
// The same question with the buttons "Si" and "No" and a question mark, as the deletes of every
// row found ask it; Return answers "No".
bool askYesNo(const QString& message, const QString& explanation);

} // namespace DeleteConfirmation
