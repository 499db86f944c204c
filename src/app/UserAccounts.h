#pragma once

#include <QString>

class QelDatabase;

// Sign-in users and the physician profile each one works with.
namespace UserAccounts {

// Creates the user `user` with `password` (stored hashed) and its physician profile named
// `physicianName`, with the general-medicine layout, in one transaction. On failure nothing is
// written and *error holds the database's message.
bool create(QelDatabase& database, const QString& user, const QString& password, const QString& physicianName,
            QString* error);

// Whether a user has exactly this sign-in name. A failed lookup answers false; the insert that
// follows then reports the database's failure.
bool nameInUse(QelDatabase& database, const QString& user);

} // namespace UserAccounts
