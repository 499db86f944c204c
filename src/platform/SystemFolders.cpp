#include "platform/SystemFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t privateMode = 0700;

QString userName()
{
    if (const passwd* entry = getpwuid(geteuid()))
        return QFile::decodeName(entry->pw_name);
    // A user without an account entry (some containers) still has a uid of its own.
    return QString::number(geteuid());
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Tells why the folder at path could not be opened as a directory without following a link.
QString refusalReason(const QString& path, int openError)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISLNK(status.st_mode))
            return QStringLiteral("The temporary folder %1 is a symbolic link.").arg(path);
        if (!S_ISDIR(status.st_mode))
            return QStringLiteral("The temporary folder %1 is not a folder.").arg(path);
    }
    return QStringLiteral("The temporary folder %1 cannot be opened: %2")
        .arg(path, systemError(openError));
}

// Opens and checks the folder through one descriptor, so that it cannot be swapped for a
// link between the check and the change of mode.
bool securePrivateFolder(const QString& path, QString* error)
{
    const int fd = open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = refusalReason(path, errno);
        return false;
    }

    bool secured = false;
    struct stat status {};
    if (fstat(fd, &status) != 0)
        *error = QStringLiteral("The temporary folder %1 cannot be examined: %2")
                     .arg(path, systemError(errno));
    else if (status.st_uid != geteuid())
        *error = QStringLiteral("The temporary folder %1 belongs to another user.").arg(path);
    else if ((status.st_mode & 07777) != privateMode && fchmod(fd, privateMode) != 0)
        *error = QStringLiteral("The temporary folder %1 cannot be made private: %2")
                     .arg(path, systemError(errno));
    else
        secured = true;

    close(fd);
    return secured;
}

} // namespace

QString SystemFolders::documents() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString SystemFolders::pictures() const
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString SystemFolders::desktop() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString SystemFolders::home() const
{
    return QDir::homePath();
}

QString SystemFolders::applicationData() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SystemFolders::privateTemporary(QString* error) const
{
    QString reason;
    // Without a temporary folder that exists, a relative path would put printouts wherever the
    // application was started.
    const QString base = QDir::tempPath();
    if (base.isEmpty() || !QDir::isAbsolutePath(base) || !QFileInfo(base).isDir()) {
        if (error)
            *error = QStringLiteral("There is no temporary folder to write into: %1 does not exist.")
                         .arg(qEnvironmentVariable("TMPDIR", base));
        return {};
    }
    const QString path = QDir(base).filePath(QStringLiteral("sanvora-") + userName());

    if (mkdir(QFile::encodeName(path).constData(), privateMode) != 0 && errno != EEXIST)
        reason = QStringLiteral("The temporary folder %1 cannot be created: %2")
                     .arg(path, systemError(errno));
    else if (securePrivateFolder(path, &reason))
        return path;

    if (error)
        *error = reason;
    return {};
}

} // namespace platform
