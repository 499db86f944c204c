/*
 * Changes one user's password or sign-in name and answers with an Outcome whose message is ready
 * to show. Both changes go through verifiedUser, which yields the user's row only when the current
 * password matches it. That same row is then moved into RowUpdate::apply with a lambda that
 * assigns a single column. Checks run in order and the first that fails returns, so a refused
 * change never reaches the write.
 */
#include "settings/CredentialChange.h"

#include "app/PasswordHash.h"
#include "database/QelDatabase.h"
#include "settings/RowUpdate.h"

namespace CredentialChange {

namespace {

const QString EmptyCurrentPassword = QStringLiteral("La contraseña actual esta vacia");
const QString WrongCurrentPassword = QStringLiteral("¡La contraseña actual es incorrecta!");

Outcome refusal(const QString& message)
{
    return {false, message};
}

Outcome failure(const QString& reason)
{
    return {false, QStringLiteral("Error: ") + reason};
}

// The user's row when `password` is that user's current password; otherwise the refusal or the
// database's failure in *outcome.
std::optional<RecordSet> verifiedUser(
    QelDatabase& database, const QString& userId, const QString& password, Outcome* outcome)
{
    // Tested before the lookup, so an empty password gets its own message and costs no query.
    if (password.isEmpty()) {
        *outcome = refusal(EmptyCurrentPassword);
        return std::nullopt;
    }
    std::optional<RecordSet> user = database.BuscarUsuarioID(userId);
    if (!user) {
        *outcome = failure(database.ErrorMessage());
        return std::nullopt;
    }
    // The order matters: the password column is read only once a row is known to exist. An unknown
    // user and a wrong password give the same message.
    if (user->AfterLastRow() || !PasswordHash::verify(user->Text(QStringLiteral("password")), password)) {
        *outcome = refusal(WrongCurrentPassword);
        return std::nullopt;
    }
    return user;
}

// Whether a user other than `userId` signs in with `name`; none when the lookup fails.
std::optional<bool> nameOfAnotherUser(QelDatabase& database, const QString& name, const QString& userId)
{
    // Leaving out the user's own ID lets a name be saved again unchanged: if user 7 is "ana" and
    // enters "ana", no row comes back and the name counts as free.
    std::optional<RecordSet> rows = database.SQLSelect(
        QStringLiteral("SELECT 1 FROM usuarios WHERE usuario = ? AND ID <> ? LIMIT 1"), {name, userId});
    if (!rows)
        return std::nullopt;
    return !rows->AfterLastRow();
}

} // namespace

Outcome changePassword(QelDatabase& database, const QString& userId, const QString& currentPassword,
    const QString& newPassword, const QString& confirmation)
{
    Outcome outcome;
    std::optional<RecordSet> user = verifiedUser(database, userId, currentPassword, &outcome);
    if (!user)
        return outcome;
    // Only two empty fields count as an empty password. With "" and "abc" the next check answers
    // that they differ, so past both checks newPassword is not empty.
    if (newPassword.isEmpty() && confirmation.isEmpty())
        return refusal(QStringLiteral("La nueva contraseña esta vacia"));
    if (newPassword != confirmation)
        return refusal(QStringLiteral("Las contraseñas no coinciden."));

    const QString stored = PasswordHash::make(newPassword);
    // An empty result is taken as a failure to protect the password, and must not be stored in its
    // place.
    if (stored.isEmpty())
        return refusal(QStringLiteral("No se pudo proteger la contraseña."));
    QString error;
    if (!RowUpdate::apply(
            database, std::move(user), [&](RecordSet& row) { row.Assign(QStringLiteral("password"), stored); }, &error))
        return failure(error);
    return {true, QStringLiteral("La contraseña se actualizó.")};
}

Outcome changeUserName(
    QelDatabase& database, const QString& userId, const QString& newName, const QString& currentPassword)
{
    // A name of blanks only is no name, as for a new user; other blanks are kept as typed.
    if (newName.trimmed().isEmpty())
        return refusal(QStringLiteral("El usuario es requerido."));
    // Checked ahead of the password, so that a missing user is not reported as a wrong password.
    if (userId.isEmpty())
        return refusal(QStringLiteral("Seleccione un médico."));

    Outcome outcome;
    std::optional<RecordSet> user = verifiedUser(database, userId, currentPassword, &outcome);
    if (!user)
        return outcome;
    const std::optional<bool> taken = nameOfAnotherUser(database, newName, userId);
    if (!taken)
        return failure(database.ErrorMessage());
    if (*taken)
        return refusal(QStringLiteral("El nombre de usuario ya existe."));

    QString error;
    if (!RowUpdate::apply(
            database, std::move(user), [&](RecordSet& row) { row.Assign(QStringLiteral("usuario"), newName); }, &error))
        return failure(error);
    return {true, QStringLiteral("El nombre de usuario se actualizó por el siguiente: ") + newName};
}

} // namespace CredentialChange
