/*
 * Hashes a password with libsodium and checks one against a stored hash; both sides encode it as
 * UTF-8, so equal text gives equal bytes.
 */
#include "app/PasswordHash.h"

#include <sodium.h>

namespace PasswordHash {

QString make(const QString& password)
{
    // An already initialised library answers 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        return {};
    const QByteArray clear = password.toUtf8();
    char stored[crypto_pwhash_STRBYTES];
    const int result = crypto_pwhash_str(stored, clear.constData(), quint64(clear.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    return result == 0 ? QString::fromLatin1(stored) : QString();
}

bool verify(const QString& stored, const QString& password)
{
    if (sodium_init() < 0 || stored.isEmpty())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray clear = password.toUtf8();
    // The salt and cost limits are read from the hash itself.
    return crypto_pwhash_str_verify(hash.constData(), clear.constData(), quint64(clear.size())) == 0;
}

} // namespace PasswordHash
