#pragma once

#include <QString>

// Where the practice's data folder can be.
namespace DataFolders {

inline const QString FolderName = QStringLiteral("Sanvora");

// "Sanvora" inside the user's Documents folder.
QString underDocuments();
// "Sanvora" inside the "Google Drive" folder of the user's home.
QString underGoogleDrive();

} // namespace DataFolders
