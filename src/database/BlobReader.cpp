/*
 * Reads an open SQLite blob handle forward, with m_position moving only after a successful read.
 * Read() allocates the buffer and leaves the reading to ReadInto().
 */
#include "database/BlobReader.h"

#include "database/SqliteConnection.h"

#include <sqlcipher/sqlite3.h>

BlobReader::BlobReader(std::shared_ptr<SqliteConnection> connection, sqlite3_blob* blob)
    : m_connection(std::move(connection))
    , m_blob(blob)
    , m_size(sqlite3_blob_bytes(blob))
{
}

BlobReader::~BlobReader()
{
    // Runs before the members are released, so the connection is still held while the handle
    // closes.
    Close();
}

QByteArray BlobReader::Read(int maximum)
{
    if (!m_blob || EndOfData() || maximum <= 0)
        return {};
    QByteArray bytes(qMin(maximum, m_size - m_position), Qt::Uninitialized);
    if (ReadInto(bytes.data(), int(bytes.size())) == 0)
        return {};
    return bytes;
}

int BlobReader::ReadInto(char* destination, int maximum)
{
    if (!m_blob || EndOfData() || maximum <= 0)
        return 0;
    // With 10 bytes in all, position 8 and a maximum of 4, this gives 2.
    const int count = qMin(maximum, m_size - m_position);
    const int result = sqlite3_blob_read(m_blob, destination, count, m_position);
    m_readError = !m_connection->noteResult(result);
    if (m_readError)
        return 0;
    m_position += count;
    return count;
}

void BlobReader::Close()
{
    if (m_blob) {
        sqlite3_blob_close(m_blob);
        m_blob = nullptr;
    }
}
