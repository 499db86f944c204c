#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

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

private:
    sqlite3* m_handle;
    bool m_error = false;
    QString m_errorMessage;
};

// Binds a value to a placeholder: null as NULL, bytes as BLOB, whole numbers as INTEGER,
// fractions as REAL, everything else as UTF-8 text.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value);
