#include "app/FontInstaller.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The fonts are resources of the static core library, which registers them only on request.
static void registerFontResources()
{
    Q_INIT_RESOURCE(fonts);
}

namespace FontInstaller {

QString folder()
{
    return QDir(platform::folders().applicationData()).filePath(QStringLiteral("SanvoraFonts"));
}

bool install(QString* error)
{
    registerFontResources();
    const QString target = folder();
    if (!QDir().mkpath(target)) {
        *error = QStringLiteral("No se pudo crear la carpeta de fuentes %1.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    for (const QString& font : FontFiles) {
        const QString destination = QDir(target).filePath(font);
        if (QFileInfo::exists(destination))
            continue;
        QFile source(QStringLiteral(":/fonts/") + font);
        if (!source.copy(destination)) {
            *error = QStringLiteral("No se pudo copiar la fuente %1 en %2: %3")
                         .arg(font, QDir::toNativeSeparators(target), source.errorString());
            return false;
        }
        // Resource copies are read-only; the user's own copy need not be.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

} // namespace FontInstaller
