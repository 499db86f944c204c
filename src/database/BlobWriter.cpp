/*
 * Fills an already sized blob piece by piece and settles the savepoint blob_write at the end. The
 * savepoint must be open before the writer is used, as it is only released or rolled back here.
 * One failed Write() marks the whole value as failed, whatever follows.
 */
#include "database/BlobWriter.h"

#include "database/SqliteConnection.h"

#include <sqlcipher/sqlite3.h>

namespace {
constexpr const char* ReleaseSavepoint = "RELEASE SAVEPOINT blob_write";
constexpr const char* RollbackSavepoint = "ROLLBACK TO SAVEPOINT blob_write";
} // namespace

BlobWriter::BlobWriter(std::shared_ptr<SqliteConnection> connection, sqlite3_blob* blob, int size)
    : m_connection(std::move(connection))
    , m_blob(blob)
    , m_size(size)
{
}

BlobWriter::~BlobWriter()
{
    if (m_blob) {
        m_failed = true; // dropped without Close: nothing of it is kept
        Close();
    }
}

void BlobWriter::Write(const QByteArray& bytes)
{
    // A piece that does not fit is refused whole: with size 10 and position 6, 5 more bytes would
    // reach 11.
    if (!m_blob || m_position + bytes.size() > m_size) {
        m_writeError = m_failed = true;
        m_connection->noteFailure(QStringLiteral("La escritura pasa del final del BLOB."));
        return;
    }
    const int result = sqlite3_blob_write(m_blob, bytes.constData(), int(bytes.size()), m_position);
    m_writeError = !m_connection->noteResult(result);
    if (m_writeError)
        m_failed = true;
    else
        m_position += int(bytes.size());
}

bool BlobWriter::Close()
{
    if (!m_blob)
        return false;
    const bool complete = !m_failed && m_position == m_size;
    const int closeResult = sqlite3_blob_close(m_blob);
    m_blob = nullptr;
    sqlite3* db = m_connection->handle();
    if (complete && closeResult == SQLITE_OK && sqlite3_exec(db, ReleaseSavepoint, nullptr, nullptr, nullptr) == SQLITE_OK)
        return m_connection->noteResult(SQLITE_OK);

    // Read before the rollback below, whose statements would replace the connection's message.
    const QString reason = m_failed || closeResult != SQLITE_OK
        ? (m_connection->error() ? m_connection->errorMessage() : QString::fromUtf8(sqlite3_errmsg(db)))
        : QStringLiteral("El BLOB se cerró antes de escribir todos sus bytes.");
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must still be released.
    sqlite3_exec(db, RollbackSavepoint, nullptr, nullptr, nullptr);
    sqlite3_exec(db, ReleaseSavepoint, nullptr, nullptr, nullptr);
    m_connection->noteFailure(reason);
    return false;
}
