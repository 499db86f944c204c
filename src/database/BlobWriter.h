#pragma once

#include <QByteArray>
#include <memory>

class SqliteConnection;
struct sqlite3_blob;

// Writes a BLOB value of fixed size from its first byte on. The value is written inside a
// savepoint: Close keeps it only when every byte arrived without error; otherwise, or when the
// writer is dropped unclosed, the column gets its old value back.
class BlobWriter {
public:
    BlobWriter(std::shared_ptr<SqliteConnection> connection, sqlite3_blob* blob, int size);
    ~BlobWriter();
    BlobWriter(const BlobWriter&) = delete;
    BlobWriter& operator=(const BlobWriter&) = delete;

    void Write(const QByteArray& bytes);
    bool WriteError() const { return m_writeError; }
    // True when the value was kept.
    bool Close();

private:
    std::shared_ptr<SqliteConnection> m_connection;
    sqlite3_blob* m_blob;
    int m_size;
    int m_position = 0;
    bool m_writeError = false;
    bool m_failed = false; // any write failed
};
