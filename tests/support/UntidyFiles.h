#pragma once

#include <QByteArray>
#include <QString>

// Practice files as a crash or a synchronisation client leaves them.
namespace UntidyFiles {

// Writes into `folder` the files of a database holding one patient named `name`, copied while
// its connection was still open: the main file without the patient, and the write-ahead log
// (with its shared memory) that still holds the patient's pages.
void databaseWithPendingLog(const QString& folder, const QByteArray& key, const QString& name);

// Writes at `logPath` the write-ahead log of another database with the same key: pages that
// would replace those of any database they were read into.
void logOfAnotherDatabase(const QString& logPath, const QByteArray& key);

// Overwrites the first page of `table` in the closed database of `folder`, as a failing disk
// does: the file still opens, and a read of that table fails as damaged.
void damageTable(const QString& folder, const QByteArray& key, const QString& table);

// The file's bytes; empty when it cannot be read.
QByteArray contentsOf(const QString& path);

} // namespace UntidyFiles
