#include "app/DefaultAccount.h"

#include "app/PasswordHash.h"

#include <QtGlobal>

namespace DefaultAccount {

CreationSchema::DefaultAccount fromEnvironment()
{
    const QString user = qEnvironmentVariable("SANVORA_DEFAULT_USER", QStringLiteral("admin"));
    const QString password = qEnvironmentVariable("SANVORA_DEFAULT_PASSWORD", QStringLiteral("admin"));
    return {user, PasswordHash::make(password)};
}

} // namespace DefaultAccount
