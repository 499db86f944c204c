#pragma once

#include <QString>

class QelDatabase;

// Changing a sign-in user's password or name. Either change needs that user's current password,
// so a physician profile chosen on the account page gives no way into another user's account.
namespace CredentialChange {

struct Outcome {
    bool changed = false;
    QString message; // the refusal, the failure or the confirmation to show
};

// Refuses an empty or wrong current password and a new password that is empty or differs from
// its confirmation; otherwise stores the new one in the form sign-in verifies.
Outcome changePassword(QelDatabase& database, const QString& userId, const QString& currentPassword,
    const QString& newPassword, const QString& confirmation);

// Refuses an empty name, a missing user, an empty or wrong current password and a name another
// user signs in with; otherwise stores the name as typed.
Outcome changeUserName(
    QelDatabase& database, const QString& userId, const QString& newName, const QString& currentPassword);

} // namespace CredentialChange
