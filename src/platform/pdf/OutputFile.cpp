#include "platform/pdf/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pdf::OutputFile {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool claim(const QString& path, QString* error)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        *error = QStringLiteral("The folder \"%1\" cannot be written to.").arg(shown(folder.filePath()));
        return false;
    }
    if (file.isDir()) {
        *error = QStringLiteral("\"%1\" is a folder.").arg(shown(path));
        return false;
    }
    if ((file.exists() || file.isSymLink()) && !QFile::remove(path)) {
        *error = QStringLiteral("The earlier file \"%1\" cannot be replaced.").arg(shown(path));
        return false;
    }
    return true;
}

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    // A printout is made anew for every print, so nothing waits for the disk to hold it: that
    // wait, right after a record was stored, stood between the print icon and the print dialog.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        *error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(shown(path), file.errorString());
        return false;
    }
    // Renamed over the path: a link planted there is replaced, not followed.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("The file \"%1\" cannot be written: %2")
                     .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace pdf::OutputFile
