#include "app/Idioma.h"

namespace Idioma {

QString Apellidos(const QString& /*language*/)
{
    // No translation is shipped, so every language gets the default caption.
    return QStringLiteral("Apelldios");
}

} // namespace Idioma
