#include "platform/QtDesktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool QtDesktop::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::showFolder(const QString& path)
{
    // The file manager is the default application of a folder.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The capture application is named by its absolute path or, bare, found on the executable
// search path. Nothing else is taken: "../x" would depend on wherever the application runs.
// It is started directly, without a shell and without arguments.
bool QtDesktop::launchApplication(const QString& name)
{
    QString program;
    if (QDir::isAbsolutePath(name)) {
        const QFileInfo file(name);
        if (file.isFile() && file.isExecutable())
            program = file.absoluteFilePath();
    } else if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) {
        program = QStandardPaths::findExecutable(name);
    }
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

} // namespace platform
