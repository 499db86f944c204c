/*
 * Reads the sign-in name and password for a new database from the environment and pairs the name
 * with a hash of the password. takeFromEnvironment uses the variables up, so a second call gives
 * the fallbacks.
 */
#include "app/DefaultAccount.h"

#include "app/EnvironmentSecret.h"
#include "app/PasswordHash.h"

#include <QtGlobal>

namespace DefaultAccount {

namespace {

QString take(const char* name, const QString& otherwise)
{
    const std::optional<QByteArray> value = EnvironmentSecret::take(name);
    return value ? QString::fromLocal8Bit(*value) : otherwise;
}

} // namespace

Setting takeFromEnvironment()
{
    Setting setting;
    setting.user = take("SANVORA_DEFAULT_USER", QStringLiteral("admin"));
    setting.password = take("SANVORA_DEFAULT_PASSWORD", QStringLiteral("admin"));
    return setting;
}

CreationSchema::DefaultAccount hashed(const Setting& setting)
{
    return {setting.user, PasswordHash::make(setting.password)};
}

} // namespace DefaultAccount
