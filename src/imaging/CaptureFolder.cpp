/*
 * Finds, makes, lists and empties the capture folder, asking the disk afresh on each call. Listing
 * yields nothing unless the folder is a real one. Trashing works from that listing and so inherits
 * its guard.
 */
#include "imaging/CaptureFolder.h"

#include "platform/Folders.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    // The link test comes first because exists() follows a link: a link to a missing target counts
    // as not existing and would otherwise go on to mkpath.
    if (folder.isSymLink() || (folder.exists() && !folder.isDir()))
        return false;
    return folder.isDir() || QDir().mkpath(folder.filePath());
}

QStringList files()
{
    if (!exists())
        return {};
    const QDir folder(path());
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort);
    // The capture application numbers its pictures without leading zeros: captura2 comes
    // after captura1 and before captura10.
    QCollator naturalOrder;
    naturalOrder.setNumericMode(true);
    std::sort(names.begin(), names.end(), naturalOrder);
    QStringList paths;
    for (const QString& name : std::as_const(names))
        paths.append(folder.filePath(name));
    return paths;
}

QStringList trashJpgFiles()
{
    QStringList kept;
    // files() hands over a finished list, so moving files away does not disturb the loop.
    for (const QString& file : files()) {
        const QString name = QFileInfo(file).fileName();
        if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) && !QFile::moveToTrash(file))
            kept.append(name);
    }
    return kept;
}

} // namespace CaptureFolder
