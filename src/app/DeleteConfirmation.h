#pragma once

#include <QString>
#include <functional>

// Every destructive action asks first, with the same two buttons; Return answers "Cancelar".
namespace DeleteConfirmation {

// True when the user answers "Eliminar" (rather than "Cancelar") to `message`.
bool ask(const QString& message, const QString& explanation);
// The same question with the buttons "Si" and "No" and a question mark, as the deletes of every
// row found ask it; Return answers "No".
bool askYesNo(const QString& message, const QString& explanation);

// The delete of the record a page shows: asks as `ask` does, then runs `remove` in one
// transaction of the practice database. True once it is committed; a refusal rolls it back and
// shows `failure` followed by the database's message.
bool askAndDelete(const QString& message, const QString& explanation, const QString& failure,
                  const std::function<bool()>& remove);

} // namespace DeleteConfirmation
