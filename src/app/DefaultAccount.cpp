#include "app/DefaultAccount.h"

#include "app/PasswordHash.h"

#include <QtGlobal>

namespace DefaultAccount {

namespace {

QString take(const char* name, const QString& otherwise)
{
    const QString value = qEnvironmentVariable(name, otherwise);
    qunsetenv(name);
    return value;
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
