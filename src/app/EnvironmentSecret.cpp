#include "app/EnvironmentSecret.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace EnvironmentSecret {

std::optional<QByteArray> take(const char* name)
{
    char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    const QByteArray secret(value);
    // The bytes getenv points at are those of the block the process started with (or of the
    // copy setenv made): the removal alone would leave them there.
    std::memset(value, 'x', std::strlen(value));
    qunsetenv(name);
    return secret;
}

} // namespace EnvironmentSecret
