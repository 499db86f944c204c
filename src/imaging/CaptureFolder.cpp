#include "imaging/CaptureFolder.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CaptureFolder {

QString path()
{
    return QDir(platform::folders().desktop()).filePath(QStringLiteral("temporales"));
}

bool exists()
{
    const QFileInfo folder(path());
    return folder.isDir() && !folder.isSymLink();
}

bool ensure()
{
    const QFileInfo folder(path());
    if (folder.isSymLink() || (folder.exists() && !folder.isDir()))
        return false;
    return folder.isDir() || QDir().mkpath(folder.filePath());
}

QStringList files()
{
    if (!exists())
        return {};
    QStringList paths;
    const QFileInfoList entries =
        QDir(path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        paths.append(entry.filePath());
    return paths;
}

QStringList trashJpgFiles()
{
    QStringList kept;
    for (const QString& file : files()) {
        const QString name = QFileInfo(file).fileName();
        if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) && !QFile::moveToTrash(file))
            kept.append(name);
    }
    return kept;
}

} // namespace CaptureFolder
