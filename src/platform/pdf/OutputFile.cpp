#include "platform/pdf/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pdf::OutputFile {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// QSaveFile writes through a link to its target; the document replaces the link instead.
bool removeLink(const QString& path, QString* error)
{
    if (!QFileInfo(path).isSymLink() || QFile::remove(path))
        return true;
    *error = QStringLiteral("The link \"%1\" cannot be replaced.").arg(shown(path));
    return false;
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
    if (!removeLink(path, error))
        return false;
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        *error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(shown(path), file.errorString());
    return written;
}

} // namespace pdf::OutputFile
