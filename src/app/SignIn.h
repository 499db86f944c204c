#pragma once

#include <QString>

#include <optional>

class QelDatabase;

// Who signed in: the user's key and the physician profile that user works with.
struct SignedInUser {
    QString userId;   // usuarios.ID
    QString MedicoID; // medico.med_id
    QString Usuario;  // medico.med_nombre
};

// Checks a sign-in against the user table.
namespace SignIn {

// The signed-in user when `user` names a user exactly, `password` is that user's and a physician
// profile belongs to it; otherwise nothing, without saying which part failed. When the database
// could not be read, nothing either, and *readFailure says why (it is emptied otherwise).
std::optional<SignedInUser> check(QelDatabase& database, const QString& user, const QString& password,
                                  QString* readFailure);

} // namespace SignIn
