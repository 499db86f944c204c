#include "app/DataFolders.h"

#include "platform/Folders.h"

#include <QDir>

namespace DataFolders {

QString underDocuments()
{
    return QDir(platform::folders().documents()).filePath(FolderName);
}

QString underGoogleDrive()
{
    return QDir(platform::folders().home()).filePath(QStringLiteral("Google Drive/") + FolderName);
}

} // namespace DataFolders
