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
    Close();
}

QByteArray BlobReader::Read(int maximum)
{
    if (!m_blob || EndOfData() || maximum <= 0)
        return {};
    QByteArray bytes(qMin(maximum, m_size - m_position), Qt::Uninitialized);
    const int result = sqlite3_blob_read(m_blob, bytes.data(), int(bytes.size()), m_position);
    m_readError = !m_connection->noteResult(result);
    if (m_readError)
        return {};
    m_position += int(bytes.size());
    return bytes;
}

void BlobReader::Close()
{
    if (m_blob) {
        sqlite3_blob_close(m_blob);
        m_blob = nullptr;
    }
}
