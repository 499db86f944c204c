#pragma once

#include <QByteArray>
#include <QString>

// Where the practice's data folder is.
namespace DataFolders {

inline const QString FolderName = QStringLiteral("Sanvora");

// "Sanvora" inside the user's Documents folder.
QString underDocuments();
// "Sanvora" inside the "Google Drive" folder of the user's home.
QString underGoogleDrive();

struct Choice {
    QString folder;  // empty when no data folder could be had
    QString warning; // something the user should know, the folder still usable
    QString error;   // why there is no folder
};

// The data folder: under "Google Drive" when the home holds that folder, else under Documents;
// created when missing. A database still under Documents is moved to "Google Drive" only when
// none of the database's files (nor a log or journal left without it) is there yet, with the
// folder's other files (see DataFolderMove); the warning says where the practice went and which
// files went with it. A Drive data folder made for a move that failed is removed again. When both folders hold a database,
// the Drive folder cannot be used or the move fails, everything stays where it was and the
// Documents folder is used, with a warning (at every start) that says why.
Choice choose(const QByteArray& key);

} // namespace DataFolders
