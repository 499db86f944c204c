#include "UntidyFiles.h"

#include "DatabaseTest.h"
#include "database/QelDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace UntidyFiles {

namespace {

// Calls `keep` with the files of a new database holding the patient, while its log is pending.
template <typename Keep>
void withPendingLog(const QByteArray& key, const QString& name, Keep keep)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QelDatabase database;
    QString failure;
    ASSERT_TRUE(database.SQLite(scratch.path(), key, &DatabaseTest::testAccount, &failure)) << failure.toStdString();
    ASSERT_TRUE(database.SQLExecute(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    ASSERT_TRUE(database.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre, foto) VALUES (1, ?, ?)"),
                                    {name, QByteArray(20000, 'p')}));
    keep(QDir(scratch.path()).filePath(QelDatabase::FileName));
}

void copy(const QString& from, const QString& to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

} // namespace

void databaseWithPendingLog(const QString& folder, const QByteArray& key, const QString& name)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    withPendingLog(key, name, [&](const QString& file) {
        const QString target = QDir(folder).filePath(QelDatabase::FileName);
        for (const char* suffix : {"", "-wal", "-shm"})
            copy(file + QLatin1String(suffix), target + QLatin1String(suffix));
    });
}

void logOfAnotherDatabase(const QString& logPath, const QByteArray& key)
{
    withPendingLog(key, QStringLiteral("Another practice"),
                   [&](const QString& file) { copy(file + QStringLiteral("-wal"), logPath); });
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace UntidyFiles
