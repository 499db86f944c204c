#pragma once

#include <QByteArray>
#include <memory>

class SqliteConnection;
struct sqlite3_blob;

// Reads a BLOB value from its first byte on, piece by piece.
class BlobReader {
public:
    BlobReader(std::shared_ptr<SqliteConnection> connection, sqlite3_blob* blob);
    ~BlobReader();
    BlobReader(const BlobReader&) = delete;
    BlobReader& operator=(const BlobReader&) = delete;

    // Up to `maximum` bytes from the current position; empty at the end or after an error.
    QByteArray Read(int maximum);
    // The same into `destination`, which has room for `maximum` bytes; the count read, 0 at the
    // end or after an error.
    int ReadInto(char* destination, int maximum);
    bool EndOfData() const { return m_position >= m_size; }
    bool ReadError() const { return m_readError; }
    int Length() const { return m_size; }
    void Close();

private:
    std::shared_ptr<SqliteConnection> m_connection;
    sqlite3_blob* m_blob;
    int m_size;
    int m_position = 0;
    bool m_readError = false;
};
