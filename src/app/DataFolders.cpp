/*
 * Decides which folder the practice is opened from and prepares it, moving the database when that
 * is called for. choose works through the cases from top to bottom and returns at the first that
 * settles the matter: no Google Drive folder, a data folder that cannot be made there, a database
 * already there, stray database files, and last a free place that a database under Documents may
 * move into. DataFolderMove therefore runs only after the checks above it have found no database
 * file in the Drive folder.
 */
#include "app/DataFolders.h"

#include "app/DataFolderMove.h"
#include "database/KeyedFile.h"
#include "database/PrivateFiles.h"
#include "database/QelDatabase.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace DataFolders {

namespace {

bool makeFolder(const QString& folder, QString* error)
{
    if (PrivateFiles::makeFolder(folder))
        return true;
    *error = QStringLiteral("No se pudo crear la carpeta de datos %1.").arg(QDir::toNativeSeparators(folder));
    return false;
}

} // namespace

QString underDocuments()
{
    return QDir(platform::folders().documents()).filePath(FolderName);
}

QString underGoogleDrive()
{
    return QDir(platform::folders().home()).filePath(QStringLiteral("Google Drive/") + FolderName);
}

Choice choose(const QByteArray& key)
{
    Choice choice;
    const QString documents = underDocuments();
    // Tests the parent, so that a home without a Google Drive folder is not given one: for "Google
    // Drive/Sanvora" it looks at "Google Drive".
    const bool hasGoogleDrive = QFileInfo(QFileInfo(underGoogleDrive()).absolutePath()).isDir();
    if (!hasGoogleDrive) {
        // On failure the folder stays empty and makeFolder has put the reason in choice.error.
        if (makeFolder(documents, &choice.error))
            choice.folder = documents;
        return choice;
    }

    const QString drive = underGoogleDrive();
    // Read before makeFolder, after whose success the folder exists in either case.
    const bool driveFolderExisted = QFileInfo(drive).isDir();
    // Kept apart from choice.error because a failure on the Drive is only a warning while
    // Documents can still serve.
    QString driveUnusable;
    if (!makeFolder(drive, &driveUnusable)) {
        if (makeFolder(documents, &choice.error)) {
            choice.folder = documents;
            choice.warning = QStringLiteral("No se pudo mover la base de datos a Google Drive; se usa la de Documentos. ")
                + driveUnusable;
        }
        return choice;
    }
    const QString driveFile = QDir(drive).filePath(QelDatabase::FileName);
    const QString documentsFile = QDir(documents).filePath(QelDatabase::FileName);
    if (QFileInfo::exists(driveFile)) {
        // Two practices: neither is replaced nor merged, and the one under Documents, which the
        // user worked in until the Drive folder came, stays the one opened.
        if (QFileInfo::exists(documentsFile)) {
            choice.folder = documents;
            choice.warning = QStringLiteral("No se usa la base de datos de Google Drive %1: también hay una en %2, y "
                                            "ninguna de las dos se reemplaza; se abre la de Documentos. Para trabajar "
                                            "con la de Google Drive, cierra la aplicación y mueve la de Documentos a "
                                            "otra carpeta.")
                                 .arg(QDir::toNativeSeparators(driveFile), QDir::toNativeSeparators(documentsFile));
            return choice;
        }
        choice.folder = drive;
        return choice;
    }
    // Files of a database that is not there (a synchronisation left them) would be read into
    // the one moved or created beside them.
    if (const QStringList strays = KeyedFile::existingCompanions(driveFile); !strays.isEmpty()) {
        if (makeFolder(documents, &choice.error)) {
            choice.folder = documents;
            choice.warning = QStringLiteral("No se usa la carpeta de Google Drive: contiene %1, de otra base de datos; "
                                            "se usa la carpeta de Documentos.")
                                 .arg(QDir::toNativeSeparators(strays.first()));
        }
        return choice;
    }
    // Stands unless the move below fails. With no database under Documents either, the folder is
    // returned without one and without a warning.
    choice.folder = drive;
    if (QFileInfo::exists(documentsFile)) {
        DataFolderMove move(documents, drive);
        QString failure;
        // A failed move has taken back the files it copied. The rmdir below removes only an empty
        // folder, so anything still in it keeps it in place.
        if (!move.run(key, &failure)) {
            choice.folder = documents;
            choice.warning = QStringLiteral("No se pudo mover la base de datos a Google Drive; se usa la de Documentos. ")
                + failure;
            // The Drive is left as it was found.
            if (!driveFolderExisted)
                QDir().rmdir(drive);
        } else {
            choice.warning = QStringLiteral("La base de datos se movió a Google Drive: estaba en %1 y ahora está en %2.")
                                 .arg(QDir::toNativeSeparators(documents), QDir::toNativeSeparators(drive));
            if (!move.otherFiles().isEmpty())
                choice.warning += QStringLiteral(" Con ella se movieron %1.").arg(move.otherFiles().join(QStringLiteral(", ")));
            if (!move.leftBehind().isEmpty())
                choice.warning += QStringLiteral(" Quedaron en %1: %2.")
                                      .arg(QDir::toNativeSeparators(documents), move.leftBehind().join(QStringLiteral(", ")));
        }
    }
    return choice;
}

} // namespace DataFolders
