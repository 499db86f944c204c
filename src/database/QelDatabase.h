#pragma once

#include "database/BlobReader.h"
#include "database/BlobTarget.h"
#include "database/BoundStatement.h"
#include "database/BlobWriter.h"
#include "database/ColumnWrites.h"
#include "database/CreationSchema.h"
#include "database/DatabaseRecord.h"
#include "database/QueryRows.h"
#include "database/RecordSearch.h"
#include "database/RecordSet.h"
#include "database/SqliteConnection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BackgroundBackup;
class BackgroundReader;
class BackgroundWriter;
class LockWait;
class SqliteConnection;

// The practice's encrypted database: one SQLCipher connection with the practice's finders,
// lists, deletes and key generators. Every value reaches SQL as a bound parameter.
//
// Finders and lists return no record set when the statement fails. Deletes run inside the
// caller's transaction and report whether every statement succeeded. Key generators return the
// highest key plus one (1 for an empty table, 1001 when the highest cannot be read).
class QelDatabase {
public:
    static inline const QString FileName = QStringLiteral("Solstra2.sqlite");
    static constexpr int BlobPieceSize = 1000;
    static constexpr qint64 UnreadableKeyFallback = 1001;

    QelDatabase();
    ~QelDatabase();
    QelDatabase(const QelDatabase&) = delete;
    QelDatabase& operator=(const QelDatabase&) = delete;

    // Opens the database file of `dataFolder` with `key`, creating it with the schema and the
    // default rows (the sign-in account from `newAccount`) when it is missing. On failure returns
    // false with the message to show in *failureMessage ("Database not created. Error: …" or
    // "Error: …") and leaves no file behind.
    bool SQLite(const QString& dataFolder, const QByteArray& key,
                const std::function<CreationSchema::DefaultAccount()>& newAccount, QString* failureMessage);
    bool IsOpen() const { return m_connection != nullptr; }
    QString FilePath() const { return m_filePath; }
    void Close();

    // The outcome of the most recent execution.
    bool Error() const;
    QString ErrorMessage() const;

    bool SQLBeginTransaction();
    bool SQLEndTransaction();
    bool SQLCancelTransaction();
    // Runs `work` in one transaction: committed when it returns true, rolled back when it or the
    // commit fails, and then the database's message comes back.
    std::optional<QString> SQLInTransaction(const std::function<bool()>& work);

    std::optional<RecordSet> SQLSelect(const QString& sql, const QVariantList& values = {});
    bool SQLExecute(const QString& sql, const QVariantList& values = {});
    bool InsertRecord(const QString& table, const DatabaseRecord& record);
    // Prepares `sql` once and runs it with each list of values in turn, stopping at the first
    // run that fails (its message then in ErrorMessage). The caller holds the transaction.
    bool SQLExecuteEach(const QString& sql, const QList<QVariantList>& runs);
    qint64 LastRowID() const;

    // Sets the column of the row to `size` zero bytes and returns a writer at its first byte;
    // none when no row has that row id or the database refuses. See BlobWriter for what a
    // failed write leaves.
    std::unique_ptr<BlobWriter> CreateBlob(const QString& table, const QString& column, qint64 rowId,
                                           int size, const QString& databaseName = {});
    // A reader of the column's value; none when the row is missing or the value is NULL.
    std::unique_ptr<BlobReader> OpenBlob(const QString& table, const QString& column, qint64 rowId,
                                         const QString& databaseName = {});
    // Stores `bytes` in the column in pieces of BlobPieceSize; the old value stays on failure.
    bool WriteBlob(const QString& table, const QString& column, qint64 rowId, const QByteArray& bytes);
    // The whole value, read in pieces of BlobPieceSize; none when there is no value to read.
    std::optional<QByteArray> ReadBlob(const QString& table, const QString& column, qint64 rowId);

    // Copies the open database into `targetPath` as one self-contained file keyed the same way
    // (see SelfContainedCopy), verified before and after it replaces any file there. Refuses the
    // open database's own files and a folder that does not exist.
    bool Backup(const QString& targetPath, QString* failureMessage);
    // The same copy, to be written by a BackgroundBackup away from the caller's thread once
    // started; null, with the reason, when the target is refused as Backup refuses it.
    std::unique_ptr<BackgroundBackup> prepareBackup(const QString& targetPath, QString* failureMessage);

    // Runs the one schema upgrade step that starts at the stored version, in one transaction,
    // and shows "DB Error: …" when it fails; any other stored version is left alone.
    void Update();

    // Runs a read on this connection for at most `budget`: a statement that needs longer is
    // stopped and its rows read as Interrupted, for the caller to run it on backgroundReader().
    QueryRows selectWithin(const QString& sql, const QVariantList& values, std::chrono::milliseconds budget);
    // Reads of the open file on a connection and thread of their own, started on first use; none
    // while the database is closed. Closing the database stops it.
    BackgroundReader* backgroundReader();
    // Stores large values on a connection and thread of their own, started on first use; none
    // while the database is closed. Closing the database writes what it still holds first.
    BackgroundWriter* backgroundWriter();
    // Shows what waits for the file's write lock, and why, while another program holds it; an
    // empty text when nothing waits any more.
    void setLockNotice(std::function<void(const QString& text)> notice);
    LockWait& lockWait() { return *m_lockWait; }
    // Whether `row` was deleted after the background writer's `claim` was made: its key may
    // name another row by now. A closed file has no rows to write into.
    bool rowDeletedSince(const BlobTarget& row, quint64 claim) const;
    // What this connection has written, to keep a result until what it was read from changes.
    ColumnWrites& columnWrites() { return m_columnWrites; }
    // Where this connection's writing statements outside a transaction are committed (see
    // WritesWhileWindowDraws); gives back the route replaced. Nothing while the database is closed.
    SqliteConnection::WriteRoute routeWrites(SqliteConnection::WriteRoute route);

    // Finders by key.
    std::optional<RecordSet> IDPacientes(const QString& id);
    std::optional<RecordSet> IDNotas(const QString& id);
    // The note's key alone: a row to assign columns to and update without reading its attachments.
    std::optional<RecordSet> IDNotasClave(const QString& id);
    std::optional<RecordSet> IDRecetas(const QString& id);
    std::optional<RecordSet> IDImagenes(const QString& id);
    std::optional<RecordSet> IDDocumentos(const QString& id);
    std::optional<RecordSet> IDCatalogo(const QString& id);
    std::optional<RecordSet> IDGaleria(const QString& id);
    std::optional<RecordSet> IDPlantilla(const QString& id);
    std::optional<RecordSet> IDMenuValores(const QString& id);
    std::optional<RecordSet> BuscarConfig(const QString& id);
    std::optional<RecordSet> BuscarCentro(const QString& id);
    std::optional<RecordSet> BuscarMedico(const QString& id);
    std::optional<RecordSet> BuscarUsuarioID(const QString& id);
    std::optional<RecordSet> BuscarEmbarazo(const QString& patientId);

    // Lists. Search texts match as prefixes, taken literally (LikePattern), except in the patient list, whose caller
    // composes the statement and binds its own patterns. The notes, prescriptions and catalogue
    // search as RecordSearch says: a text that reads as a date finds the records of its days.
    std::optional<RecordSet> BuscarPacientes(const QString& statement, const QVariantList& values = {});
    std::optional<RecordSet> BuscarNotas(const QString& patientId, const QString& text);
    // The same notes with only the columns their list shows and sorts by, never the attachments.
    std::optional<RecordSet> BuscarNotasLista(const QString& patientId, const QString& text);
    std::optional<RecordSet> BuscarRecetas(const QString& patientId, const QString& text);
    std::optional<RecordSet> BuscarImagenes(const QString& patientId, const QString& text);
    std::optional<RecordSet> BuscarDocumentos(const QString& patientId, const QString& text);
    std::optional<RecordSet> BuscarDetalles(const QString& prescriptionId);
    std::optional<RecordSet> BuscarMedicamentosDetalle(const QString& prescriptionId);
    std::optional<RecordSet> BuscarMedicamentos(const QString& text);
    std::optional<RecordSet> BuscarCatalogo(const QString& text);
    std::optional<RecordSet> BuscarGalerias(const QString& category, const QString& text);
    std::optional<RecordSet> BuscarPlantillas(const QString& text);
    std::optional<RecordSet> BuscarMenuValores(const QString& category);

    // The statements of the lists the search dialog narrows, for a reader off the window's
    // thread: the columns each list shows, in its order.
    static BoundStatement notesListed(const QString& patientId, const RecordSearch& search);
    static BoundStatement prescriptionsListed(const QString& patientId, const RecordSearch& search);
    static BoundStatement catalogueListed(const RecordSearch& search);

    // Deletes.
    bool EliminarPacientes(const QString& patientId);
    bool EliminarNotas(const QString& id);
    bool EliminarRecetas(const QString& id);
    bool EliminarRecetasDetalle(const QString& id);
    bool EliminarImagenes(const QString& id);
    bool EliminarDocumentos(const QString& id);
    bool EliminarCatalogo(const QString& id);
    bool EliminarGaleria(const QString& id);
    bool EliminarPlantillas(const QString& id);
    bool EliminarMenuValores(const QString& id);

    // Key and per-patient sequence generators.
    qint64 GenerarPacienteID();
    qint64 GenerarNotaID();
    qint64 GenerarNotaIDn(const QString& patientId);
    qint64 GenerarRecetaID();
    qint64 GenerarRecetaIDn(const QString& patientId);
    qint64 GenerarImagenesID();
    qint64 GenerarImagenesIDn(const QString& patientId);
    qint64 GenerarDocumentosID();
    qint64 GenerarDocumentosIDn(const QString& patientId);
    qint64 GenerarMedicamentosID();
    qint64 GenerarPlantillaID();

private:
    // The file a backup to `targetPath` writes; empty, with the reason, when it is refused.
    QString backupTarget(const QString& targetPath, QString* failureMessage) const;
    std::optional<QString> ensureLookupIndexes();
    bool ensureCaptureApplicationColumn();
    bool runAll(const QList<BoundStatement>& statements);
    // Rows this connection deleted: the background writer writes nothing given for them before,
    // once the deletion is committed (at once outside a transaction, else with its commit).
    void deleted(const QList<BlobTarget>& rows);
    qint64 nextKey(const QString& sql, const QVariantList& values = {});

    std::shared_ptr<SqliteConnection> m_connection;
    QString m_filePath;
    QByteArray m_key;
    ColumnWrites m_columnWrites;
    std::unique_ptr<BackgroundReader> m_backgroundReader;
    std::unique_ptr<BackgroundWriter> m_backgroundWriter;
    QList<BlobTarget> m_deletedInTransaction;
    std::shared_ptr<LockWait> m_lockWait;
};
