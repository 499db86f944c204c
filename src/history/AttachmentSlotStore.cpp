/*
 * Writes a file and its name into two cells of one database row, found by its rowid. Each public
 * write passes its SQL as a lambda to inTransaction(), which opens the transaction, checks the
 * row, runs the lambda, then commits or cancels and builds the outcome. A lambda reports failure
 * by returning false and leaves commit and rollback to inTransaction().
 */
#include "history/AttachmentSlotStore.h"

#include "database/QelDatabase.h"

#include <algorithm>

namespace {
const QString WriteFailed = QStringLiteral("Error al escribir el documento.");
const QString DatabaseError = QStringLiteral("Error: ");
} // namespace

AttachmentSlotStore::AttachmentSlotStore(QelDatabase& database, const QString& table, const QString& fileColumn,
                                         const QString& nameColumn, qint64 rowId)
    : m_database(database)
    , m_table(table)
    , m_fileColumn(fileColumn)
    , m_nameColumn(nameColumn)
    , m_rowId(rowId)
{
}

// False covers both a missing row and a failed query; inTransaction() tells them apart by the
// database's error state.
bool AttachmentSlotStore::rowExists()
{
    std::optional<RecordSet> row =
        m_database.SQLSelect(QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid = ?").arg(m_table), {m_rowId});
    const bool exists = row && !row->AfterLastRow();
    if (row)
        row->Close();
    return exists;
}

template <typename Write>
AttachmentSlotStore::Outcome AttachmentSlotStore::inTransaction(Write write, const QString& failurePrefix)
{
    if (!m_database.SQLBeginTransaction())
        return {Result::Failed, DatabaseError + m_database.ErrorMessage()};
    // An UPDATE that matches no row still succeeds in SQL, so without this check a deleted record
    // would be reported as Written.
    if (!rowExists()) {
        // The error is copied before the cancel, which is itself a database call and could replace
        // it.
        const bool failed = m_database.Error();
        const QString reason = m_database.ErrorMessage();
        m_database.SQLCancelTransaction();
        return failed ? Outcome{Result::Failed, DatabaseError + reason} : Outcome{Result::NoRow, QString()};
    }
    QString message;
    // The commit runs only after a successful write; a failed commit falls through to the same
    // cancel as a failed write.
    if (write(&message) && m_database.SQLEndTransaction())
        return {Result::Written, QString()};
    if (message.isEmpty())
        message = failurePrefix + m_database.ErrorMessage();
    m_database.SQLCancelTransaction();
    return {Result::Failed, message};
}

AttachmentSlotStore::Outcome AttachmentSlotStore::storeDropped(const QString& name, const QByteArray& bytes)
{
    return inTransaction(
        [&](QString* message) {
            if (!m_database.SQLExecute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(m_table, m_nameColumn),
                                       {name, m_rowId})) {
                *message = DatabaseError + m_database.ErrorMessage();
                return false;
            }
            std::unique_ptr<BlobWriter> writer = m_database.CreateBlob(m_table, m_fileColumn, m_rowId, int(bytes.size()));
            if (!writer) {
                *message = WriteFailed;
                return false;
            }
            // With a piece size P and 2.5 P bytes, the offsets are 0, P and 2P, and the last piece
            // is P / 2 long. Empty input skips the loop. A write error ends it early, and the
            // outcome is then taken from Close().
            for (qsizetype offset = 0; offset < bytes.size() && !writer->WriteError(); offset += QelDatabase::BlobPieceSize) {
                const qsizetype length = std::min<qsizetype>(QelDatabase::BlobPieceSize, bytes.size() - offset);
                writer->Write(QByteArray::fromRawData(bytes.constData() + offset, length));
            }
            if (!writer->Close()) {
                *message = WriteFailed;
                return false;
            }
            return true;
        },
        WriteFailed);
}

AttachmentSlotStore::Outcome AttachmentSlotStore::storeChosen(const QString& name, const QByteArray& bytes)
{
    return inTransaction(
        [&](QString*) {
            // The values are bound in the order of the question marks, so they must stay in step
            // with the columns given to arg().
            return m_database.SQLExecute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?, \"%3\" = ? WHERE rowid = ?")
                                             .arg(m_table, m_nameColumn, m_fileColumn),
                                         {name, bytes, m_rowId});
        },
        DatabaseError);
}

AttachmentSlotStore::Outcome AttachmentSlotStore::clear()
{
    return inTransaction(
        [&](QString*) {
            return m_database.SQLExecute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = '', \"%3\" = '' WHERE rowid = ?")
                                             .arg(m_table, m_fileColumn, m_nameColumn),
                                         {m_rowId});
        },
        DatabaseError);
}
