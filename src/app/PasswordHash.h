#pragma once

#include <QString>

// Sign-in passwords are kept only as salted argon2id hashes.
namespace PasswordHash {

// The stored form of `password`; empty when the hash could not be made (out of memory).
QString make(const QString& password);
bool verify(const QString& stored, const QString& password);

} // namespace PasswordHash
