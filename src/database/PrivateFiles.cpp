#include "database/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

namespace {

constexpr mode_t OwnerOnlyFolder = 0700;
constexpr mode_t OwnerOnlyFile = 0600;
constexpr mode_t GroupAndOthers = 0077;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool makeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(absolute).absolutePath()))
        return false;
    return mkdir(QFile::encodeName(absolute).constData(), OwnerOnlyFolder) == 0 || QFileInfo(absolute).isDir();
}

bool createEmpty(const QString& path, QString* error)
{
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        OwnerOnlyFile);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    *error = systemError(errno);
    return false;
}

bool copyFile(const QString& source, const QString& target, QString* error)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), from.errorString());
        return false;
    }
    const int fd = open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        OwnerOnlyFile);
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), systemError(errno));
        return false;
    }
    QFile to;
    to.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    const auto abandon = [&](const QString& path, const QString& reason) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
        to.close();
        QFile::remove(target);
        return false;
    };
    // In pieces: a video can be larger than the memory at hand.
    constexpr qint64 PieceSize = 1024 * 1024;
    while (!from.atEnd()) {
        const QByteArray piece = from.read(PieceSize);
        if (from.error() != QFileDevice::NoError)
            return abandon(source, from.errorString());
        if (to.write(piece) != piece.size())
            return abandon(target, to.errorString());
    }
    if (!to.flush())
        return abandon(target, to.errorString());
    return true;
}

bool keepToOwner(const QStringList& paths, QString* error)
{
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        // Through one descriptor, so the file checked is the file changed. A path descriptor: an
        // engine in this process may hold the file open, and closing any other descriptor of it
        // would drop every lock this process holds on it.
        const int fd = open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), systemError(errno));
            return false;
        }
        struct stat status {};
        bool ok = fstat(fd, &status) == 0;
        // A link the user laid is left as found.
        if (ok && S_ISREG(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & GroupAndOthers) != 0) {
            const QByteArray descriptorPath = "/proc/self/fd/" + QByteArray::number(fd);
            ok = chmod(descriptorPath.constData(), status.st_mode & 07700) == 0;
        }
        const int failure = errno;
        close(fd);
        // A file system that keeps no modes (a synchronised or shared mount) has none to take.
        if (!ok && (failure == EPERM || failure == EROFS || failure == ENOTSUP))
            continue;
        if (!ok) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), systemError(failure));
            return false;
        }
    }
    return true;
}

} // namespace PrivateFiles
