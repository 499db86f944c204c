#include "platform/QtDesktop.h"

#include <QDesktopServices>
#include <QProcess>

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

bool QtDesktop::launchApplication(const QString& name)
{
    return QProcess::startDetached(name, {});
}

} // namespace platform
