// Another program opening the practice while a test holds it open: either a bare SQLCipher
// reader (one query on a connection of its own, as any SQLCipher tool makes) or a second copy
// of the application's own opening. It prints the first column of the query's first row and
// closes the file, which is when a program that believes itself the last one checkpoints and
// removes the logs. As a holder it takes the file's write lock, as the sqlcipher shell's
// BEGIN IMMEDIATE does, prints "held" and lets the lock go after the milliseconds given.
//
//   solstra_second_program reader|application <data folder> <query>
//   solstra_second_program holder <data folder> <milliseconds>
// The key comes as Base64 on standard input, never on the command line or in the environment.

#include "database/CreationSchema.h"
#include "database/QelDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

// The practice opened as any SQLCipher tool opens it; none, with the reason said, when it cannot be.
sqlite3* openWithSqlCipher(const QString& folder, const QByteArray& key)
{
    sqlite3* db = nullptr;
    const QByteArray path = QDir(folder).filePath(QelDatabase::FileName).toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "PRAGMA cipher = 'aes-128-cbc'", nullptr, nullptr, nullptr);
    return db;
}

int readWithSqlCipher(const QString& folder, const QByteArray& key, const QString& query)
{
    sqlite3* db = openWithSqlCipher(folder, key);
    if (!db)
        return 1;
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        std::fputs(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), stdout);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result == SQLITE_ROW || result == SQLITE_DONE ? 0 : fail(message);
}

int holdTheWriteLock(const QString& folder, const QByteArray& key, int milliseconds)
{
    sqlite3* db = openWithSqlCipher(folder, key);
    if (!db)
        return 1;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return fail(message);
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

int readAsTheApplication(const QString& folder, const QByteArray& key, const QString& query)
{
    QelDatabase database;
    QString failure;
    if (!database.SQLite(folder, key, {}, &failure))
        return fail(failure);
    std::optional<RecordSet> rows = database.SQLSelect(query);
    if (!rows)
        return fail(database.ErrorMessage());
    if (!rows->AfterLastRow())
        std::fputs(rows->Text(QStringLiteral("value")).toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return fail(QStringLiteral("usage: solstra_second_program reader|application|holder <data folder> <query|milliseconds>"));
    const QByteArray key = QByteArray::fromBase64(QTextStream(stdin).readLine().toLatin1());
    if (arguments.at(1) == QLatin1String("holder"))
        return holdTheWriteLock(arguments.at(2), key, arguments.at(3).toInt());
    if (arguments.at(1) == QLatin1String("reader"))
        return readWithSqlCipher(arguments.at(2), key, arguments.at(3));
    return readAsTheApplication(arguments.at(2), key, arguments.at(3));
}
