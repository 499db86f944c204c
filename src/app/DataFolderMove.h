#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Moves a practice from one data folder into another that holds none of its files yet: the
// database through a self-contained copy verified with the key under its final name, every
// other file of the folder (the page templates the printouts read, …) copied as the user's alone
// (PrivateFiles::copyFile) and compared byte for byte. Sub-folders (Logos/, …) stay where they are. The source folder is emptied of what
// moved only once everything arrived; a failure takes back what was written and leaves the
// source as it was.
class DataFolderMove {
public:
    DataFolderMove(QString from, QString to);

    // False with the reason in *error.
    bool run(const QByteArray& key, QString* error);

    // The names of the files that moved besides the database, in folder order.
    const QStringList& otherFiles() const { return m_otherFiles; }
    // What the source folder still holds after a move, folders ending in "/", in folder order.
    const QStringList& leftBehind() const { return m_leftBehind; }

private:
    bool copyOtherFiles(QString* error);
    bool copyFile(const QString& name, QString* error);
    void takeBack();

    QString m_from;
    QString m_to;
    QStringList m_otherFiles;
    QStringList m_leftBehind;
    QStringList m_written; // paths written into the target, removed again on failure
};
