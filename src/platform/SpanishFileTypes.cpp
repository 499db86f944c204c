/*
 * Chooses a Spanish type name for roots, links and folders, and leaves the rest to Qt.
 */
#include "platform/SpanishFileTypes.h"

#include <QFileInfo>

namespace platform {

QString SpanishFileTypes::type(const QFileInfo& info) const
{
    // Roots and links to folders also pass isDir(), so they are tested first.
    if (info.isRoot())
        return QStringLiteral("Unidad");
    if (info.isSymLink())
        return QStringLiteral("Acceso directo");
    if (info.isDir())
        return QStringLiteral("Carpeta");
    return QFileIconProvider::type(info);
}

} // namespace platform
