#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class LockWait;
struct sqlite3;
struct sqlite3_stmt;

// One open SQLCipher connection and the outcome of its most recent execution. Shared by the
// database object and the record sets it hands out, so a record set never outlives its connection.
class SqliteConnection {
public:
    explicit SqliteConnection(sqlite3* handle);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return m_handle; }

    // Records the outcome of an execution: success clears the error, anything else keeps the
    // engine's message for Error/ErrorMessage.
    bool noteResult(int resultCode);
    void noteFailure(const QString& message);
    bool error() const { return m_error; }
    QString errorMessage() const { return m_errorMessage; }

    // Prepares `sql` and binds `values` in order; null and an error noted on failure.
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& values);
    // Runs `sql` with `values` to its end, the outcome noted. A statement that writes, outside a
    // transaction, is handed to the write route while one is set. One that takes the file's
    // write lock (a write outside a transaction, or the start of one) while another connection
    // holds it waits as the lock wait says, if one is set.
    bool execute(const QString& sql, const QVariantList& values);
    void setLockWait(std::shared_ptr<LockWait> wait) { m_lockWait = std::move(wait); }

    // Commits a writing statement on another connection; false with the reason on failure.
    using WriteRoute = std::function<bool(const QString& sql, const QVariantList& values, QString* failure)>;
    // The route given back is the one replaced (none: statements run here).
    WriteRoute setWriteRoute(WriteRoute route);

private:
    // The engine's busy handler: a statement that takes the write lock gives up at once, to wait
    // as the lock wait says; any other waits up to ReadBusyWait.
    static int busy(void* connection, int tries);
    int stepTakingWriteLock(sqlite3_stmt* statement, const QString& sql);

    sqlite3* m_handle;
    WriteRoute m_writeRoute;
    std::shared_ptr<LockWait> m_lockWait;
    bool m_takingWriteLock = false;
    bool m_error = false;
    QString m_errorMessage;
};

// Binds a value to a placeholder: null as NULL, bytes as BLOB, whole numbers as INTEGER,
// fractions as REAL, everything else as UTF-8 text.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value);
