/*
 * Produces database files in the states a crash or a bad disk leaves, using real databases rather
 * than handmade bytes. The two log builders share one helper, which fills a scratch database and
 * hands over its path while the connection is still open; the damage is written straight into a
 * closed file.
 */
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
    // Declared before the database, so that the connection closes before the folder is removed.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QelDatabase database;
    QString failure;
    ASSERT_TRUE(database.SQLite(scratch.path(), key, &DatabaseTest::testAccount, &failure)) << failure.toStdString();
    // Keeps SQLite from moving the log into the main file at a commit, which would leave nothing
    // pending.
    ASSERT_TRUE(database.SQLExecute(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    ASSERT_TRUE(database.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre, foto) VALUES (1, ?, ?)"),
                                    {name, QByteArray(20000, 'p')}));
    // Runs before the database is closed, since closing the last connection would write the log
    // back.
    keep(QDir(scratch.path()).filePath(QelDatabase::FileName));
}

void copy(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite an existing file.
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

void damageTable(const QString& folder, const QByteArray& key, const QString& table)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        QelDatabase database;
        QString failure;
        ASSERT_TRUE(database.SQLite(folder, key, {}, &failure)) << failure.toStdString();
        std::optional<RecordSet> root =
            database.SQLSelect(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
        ASSERT_TRUE(root && !root->AfterLastRow()) << table.toStdString();
        page = root->Integer(QStringLiteral("rootpage"));
        std::optional<RecordSet> size = database.SQLSelect(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(size && !size->AfterLastRow());
        pageSize = size->Integer(QStringLiteral("page_size"));
    } // closing the last connection writes the log back into the file
    QFile file(QDir(folder).filePath(QelDatabase::FileName));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages count from 1: page 3 of 4096 bytes starts at 8192, so 2048 bytes are overwritten from
    // 9216 on, and the page's first and last quarters stay as they were.
    ASSERT_TRUE(file.seek((page - 1) * pageSize + pageSize / 4));
    ASSERT_EQ(file.write(QByteArray(pageSize / 2, '\x5a')), pageSize / 2);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace UntidyFiles
