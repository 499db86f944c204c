/*
 * Moves a practice's files by copying them all first and deleting the originals last. run opens
 * the source database with the key, has the plain files copied and compared one at a time, and
 * writes the database copy only after them, so a failure among the files leaves no new database in
 * the target. The originals go once both steps have succeeded. copyFile records what it writes in
 * m_written, which is the list takeBack works from.
 */
#include "app/DataFolderMove.h"

#include "database/KeyedFile.h"
#include "database/PrivateFiles.h"
#include "database/QelDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// *read tells an unreadable file from an empty one, since both can give an empty array.
QByteArray contentsOf(const QString& path, bool* read)
{
    QFile file(path);
    *read = file.open(QIODevice::ReadOnly);
    return *read ? file.readAll() : QByteArray();
}

} // namespace

DataFolderMove::DataFolderMove(QString from, QString to)
    : m_from(std::move(from))
    , m_to(std::move(to))
{
}

bool DataFolderMove::run(const QByteArray& key, QString* error)
{
    const QString databaseFile = QDir(m_from).filePath(QelDatabase::FileName);
    QelDatabase source;
    if (!source.SQLite(m_from, key, {}, error))
        return false;
    if (!copyOtherFiles(error)) {
        takeBack();
        return false;
    }
    if (!source.Backup(QDir(m_to).filePath(QelDatabase::FileName), error)) {
        takeBack();
        return false;
    }
    // The connection is closed before its files are removed, so that it no longer has them open.
    source.Close();
    for (const QString& file : KeyedFile::companionPaths(databaseFile))
        QFile::remove(file);
    for (const QString& name : m_otherFiles)
        QFile::remove(QDir(m_from).filePath(name));
    // Lists hidden entries too, which copyOtherFiles does not pick up, as well as sub-folders and
    // originals whose removal failed.
    for (const QFileInfo& entry : QDir(m_from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        m_leftBehind << (entry.isDir() ? entry.fileName() + QLatin1Char('/') : entry.fileName());
    return true;
}

// Every plain file of the folder but the database and its log files.
bool DataFolderMove::copyOtherFiles(QString* error)
{
    const QStringList databaseFiles = KeyedFile::companionPaths(QelDatabase::FileName);
    for (const QString& name : QDir(m_from).entryList(QDir::Files, QDir::Name)) {
        if (databaseFiles.contains(name))
            continue;
        if (!copyFile(name, error))
            return false;
        // Also holds a file that was already in the target, so its original is deleted too
        // although nothing was written.
        m_otherFiles << name;
    }
    return true;
}

bool DataFolderMove::copyFile(const QString& name, QString* error)
{
    const QString source = QDir(m_from).filePath(name);
    const QString target = QDir(m_to).filePath(name);
    bool read = false;
    const QByteArray contents = contentsOf(source, &read);
    if (!read) {
        *error = QStringLiteral("No se pudo leer %1.").arg(QDir::toNativeSeparators(source));
        return false;
    }
    // A file of that name already there is the practice's only when it is the same file.
    if (QFile::exists(target)) {
        bool same = false;
        if (contentsOf(target, &same) == contents && same)
            return true;
        *error = QStringLiteral("Ya hay otro archivo %1, y ninguno de los dos se reemplaza.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // The practice's files are the user's alone in their new folder too.
    QString reason;
    if (!PrivateFiles::copyFile(source, target, &reason)) {
        *error = QStringLiteral("No se pudo copiar %1 en %2: %3")
                     .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(m_to), reason);
        return false;
    }
    // Recorded before the comparison, so a copy that turns out different is also removed by
    // takeBack. An identical file found in the target is not recorded and so survives a failed
    // move.
    m_written << target;
    bool copied = false;
    if (contentsOf(target, &copied) != contents || !copied) {
        *error = QStringLiteral("La copia de %1 no es igual al original.").arg(QDir::toNativeSeparators(source));
        return false;
    }
    return true;
}

void DataFolderMove::takeBack()
{
    for (const QString& path : m_written)
        QFile::remove(path);
    m_written.clear();
    m_otherFiles.clear();
}
