#pragma once

#include <QString>

// Every destructive action asks first, with the same two buttons; Return answers "Cancelar".
namespace DeleteConfirmation {

// True when the user answers "Eliminar" (rather than "Cancelar") to `message`.
bool ask(const QString& message, const QString& explanation);

} // namespace DeleteConfirmation
