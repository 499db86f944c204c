#include "database/QelDatabase.h"

#include "database/BackgroundReader.h"
#include "database/BackgroundWriter.h"
#include "database/EngineMessage.h"
#include "database/KeyedFile.h"
#include "database/LockWait.h"
#include "database/PrivateFiles.h"
#include "database/BackgroundBackup.h"
#include "database/SelfContainedCopy.h"
#include "database/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

namespace {

// The engine checkpoints its log after a commit once the log holds 1000 pages, but cuts the
// file back to its size limit only at the next commit: after a write of hundreds of megabytes
// (an attached video) the next small save would spend seconds on it. A log past the limit's
// pages (4 MiB of the file's 1 KiB pages) is checkpointed and emptied at once, within the
// write that grew it.
constexpr int AutomaticCheckpointPages = 1000;
constexpr int LogLimitPages = 4096;

int checkpointAfterCommit(void*, sqlite3* db, const char* schema, int logPages)
{
    if (logPages >= LogLimitPages)
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    else if (logPages >= AutomaticCheckpointPages)
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

const QString CreationFailed = QStringLiteral("Database not created. Error: ");
const QString OpenFailed = QStringLiteral("Error: ");
// What the user can do about a database file that cannot be used.
QString putABackupInPlace()
{
    return QStringLiteral("Para seguir, pon una copia de seguridad en su lugar con el nombre %1 y vuelve a abrir la "
                          "aplicación.")
        .arg(QelDatabase::FileName);
}

// The engine's own words name neither the file nor a way out: for the refusals a user can mend,
// say which file, what happened and what to do. Anything else keeps the engine's message.
QString refusalOf(const QString& path, int result, const QString& engineMessage)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (result & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("el archivo %1 no es una base de datos de la práctica o se creó con otra clave; se dejó como "
                              "estaba. %2")
            .arg(file, putABackupInPlace());
    case SQLITE_CORRUPT:
        return QStringLiteral("el archivo de la base de datos %1 está dañado; se dejó como estaba. %2")
            .arg(file, putABackupInPlace());
    case SQLITE_FULL:
        return QStringLiteral("el disco del archivo de la base de datos %1 está lleno, y sin espacio la base de datos no se "
                              "puede abrir ni crear; no se cambió nada. Libera espacio en ese disco y vuelve a abrir la "
                              "aplicación.")
            .arg(file);
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("no se puede escribir en la carpeta de datos %1, y sin eso la base de datos %2 no se puede "
                              "abrir ni crear; no se cambió nada. Revisa que tu usuario tenga permiso de escritura sobre "
                              "esa carpeta y que el disco no esté lleno, y vuelve a abrir la aplicación.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), QFileInfo(path).fileName());
    default:
        return engineMessage;
    }
}

// Every practice, since the oldest version this program opens, holds these: start-up and the
// sign-in read them first.
bool isPractice(const QStringList& tables)
{
    for (const char* table : {"config", "usuarios", "paciente"}) {
        if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// A file nobody may write, or that this user may not: marked read-only on purpose or by a copy.
bool isReadOnly(const QString& path)
{
    const QFileInfo file(path);
    const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !file.isWritable() || (file.permissions() & writable) == 0;
}

void removeWithCompanions(const QString& path)
{
    for (const QString& file : KeyedFile::companionPaths(path))
        QFile::remove(file);
}

// Table and column names are our own fixed texts; anything else is a wiring mistake that must
// not reach a statement.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QByteArray databaseNameOrMain(const QString& databaseName)
{
    return databaseName.isEmpty() ? QByteArrayLiteral("main") : databaseName.toUtf8();
}

// Creates the database at `path` through a file beside it that only takes the final name once
// the schema and default rows are committed, so a failed creation leaves nothing behind.
bool createDatabaseFile(const QString& path, const QByteArray& key,
                        const CreationSchema::DefaultAccount& account, QString* error)
{
    const QString partialPath = path + QStringLiteral(".creating");
    removeWithCompanions(partialPath);
    int refusal = SQLITE_OK;
    sqlite3* db = KeyedFile::open(partialPath, key, KeyedFile::Mode::Create, error, &refusal);
    if (!db) {
        *error = refusalOf(path, refusal, *error);
        removeWithCompanions(partialPath);
        return false;
    }
    SqliteConnection connection(db);
    bool ok = connection.noteResult(sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr));
    for (const QString& table : CreationSchema::tables()) {
        if (!ok)
            break;
        ok = connection.noteResult(sqlite3_exec(db, table.toUtf8().constData(), nullptr, nullptr, nullptr));
    }
    for (const BoundStatement& row : CreationSchema::defaultRows(account)) {
        if (!ok)
            break;
        sqlite3_stmt* statement = connection.prepare(row.sql, row.values);
        ok = statement && connection.noteResult(sqlite3_step(statement));
        sqlite3_finalize(statement);
    }
    if (ok)
        ok = connection.noteResult(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    if (!ok) {
        // Said of the file being created, not of the working name it is written under.
        *error = EngineMessage::isDiskFull(db, sqlite3_errcode(db)) ? refusalOf(path, SQLITE_FULL, QString())
                                                                   : connection.errorMessage();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

} // namespace

QelDatabase::QelDatabase()
    : m_lockWait(std::make_shared<LockWait>())
{
    m_lockWait->setOwnWrites([this] { return m_backgroundWriter && m_backgroundWriter->busy(); });
}
QelDatabase::~QelDatabase() = default;

bool QelDatabase::SQLite(const QString& dataFolder, const QByteArray& key,
                         const std::function<CreationSchema::DefaultAccount()>& newAccount,
                         QString* failureMessage)
{
    Close();
    const QString path = QDir(dataFolder).filePath(FileName);
    QString error;
    const QFileInfo file(path);
    if (file.exists() && !file.isReadable()) {
        *failureMessage = OpenFailed
            + QStringLiteral("no se puede leer el archivo de la base de datos %1; se dejó como estaba. Revisa que tu usuario "
                             "tenga permiso de lectura sobre él y vuelve a abrir la aplicación.")
                  .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // A folder or a device under the database's name: nothing the engine could open.
    if (file.exists() && !file.isFile()) {
        *failureMessage = OpenFailed
            + QStringLiteral("%1 no es un archivo de base de datos sino una carpeta u otro tipo de elemento; se dejó como "
                             "estaba. Muévelo a otro lugar o cámbiale el nombre, y vuelve a abrir la aplicación.")
                  .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Every save would fail, and the engine would make its logs as unwritable as the file.
    if (file.exists() && isReadOnly(path)) {
        *failureMessage = OpenFailed
            + QStringLiteral("el archivo de la base de datos %1 es de solo lectura, y en él no se podría guardar nada; "
                             "se dejó como estaba. Dale a tu usuario permiso de escritura sobre ese archivo y vuelve a "
                             "abrir la aplicación.")
                  .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // What an interrupted copy or synchronisation leaves: never taken for a practice, old or new.
    if (file.exists() && file.size() == 0) {
        *failureMessage = OpenFailed
            + QStringLiteral("el archivo de la base de datos %1 está vacío o dañado; se dejó como estaba. %2")
                  .arg(QDir::toNativeSeparators(path), putABackupInPlace());
        return false;
    }
    if (!file.exists()) {
        if (!QFileInfo(dataFolder).isDir()) {
            *failureMessage = CreationFailed + QStringLiteral("la carpeta de datos %1 no existe.").arg(QDir::toNativeSeparators(dataFolder));
            return false;
        }
        // A log without its database belongs to another file; a new database beside it would
        // take that file's pages on its first open.
        if (const QStringList strays = KeyedFile::existingCompanions(path); !strays.isEmpty()) {
            *failureMessage = CreationFailed
                + QStringLiteral("la carpeta de datos contiene %1, que dejó otro archivo de base de datos; se dejó como estaba. "
                                 "Muévelo a otra carpeta y vuelve a abrir la aplicación.")
                      .arg(QDir::toNativeSeparators(strays.first()));
            return false;
        }
        const QString partialPath = path + QStringLiteral(".creating");
        const CreationSchema::DefaultAccount account = newAccount();
        const bool created = !account.passwordHash.isEmpty()
            && createDatabaseFile(path, key, account, &error); // closes its connection
        if (account.passwordHash.isEmpty())
            error = QStringLiteral("no se pudo proteger la contraseña de acceso.");
        if (!created || !QFile::rename(partialPath, path)) {
            removeWithCompanions(partialPath);
            *failureMessage = CreationFailed + (created ? QStringLiteral("no se pudo poner el archivo nuevo en su lugar.") : error);
            return false;
        }
    }

    // Known to be the practice (the key opens it and it holds the practice's tables) before
    // anything of it changes: any other file keeps its mode, journal and logs as found.
    QStringList tables;
    if (const int refusal = KeyedFile::tableNames(path, key, &tables, &error); refusal != SQLITE_OK) {
        *failureMessage = OpenFailed + refusalOf(path, refusal, error);
        return false;
    }
    if (!isPractice(tables)) {
        *failureMessage = OpenFailed
            + QStringLiteral("el archivo %1 no es una base de datos de la práctica; se dejó como estaba. %2")
                  .arg(QDir::toNativeSeparators(path), putABackupInPlace());
        return false;
    }
    // A practice file others could read (copied in, or made before files were kept private), with
    // the logs the engine gave its mode. Before the working connection opens it, and without a
    // descriptor that would drop the locks of a connection this process already has.
    if (!PrivateFiles::keepToOwner(KeyedFile::companionPaths(path), &error)) {
        *failureMessage = OpenFailed
            + QStringLiteral("no se pudo hacer privado el archivo %1; se dejó como estaba. Revisa que sea de tu usuario y "
                             "vuelve a abrir la aplicación.")
                  .arg(error);
        return false;
    }
    int refusal = SQLITE_OK;
    sqlite3* db = KeyedFile::open(path, key, KeyedFile::Mode::OpenExisting, &error, &refusal);
    if (!db) {
        *failureMessage = OpenFailed + refusalOf(path, refusal, error);
        return false;
    }
    auto connection = std::make_shared<SqliteConnection>(db);
    sqlite3_stmt* journal = connection->prepare(QStringLiteral("PRAGMA journal_mode = WAL"), {});
    const bool inWal = journal && sqlite3_step(journal) == SQLITE_ROW
        && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)), "wal") == 0;
    if (!inWal && !connection->error())
        connection->noteFailure(QStringLiteral("no se pudo activar el registro de escritura anticipada."));
    sqlite3_finalize(journal);
    if (!inWal) {
        *failureMessage = OpenFailed + refusalOf(path, sqlite3_errcode(db), connection->errorMessage());
        return false;
    }
    for (const char* setting : {KeyedFile::PageCache, KeyedFile::LogSizeLimit}) {
        if (!connection->noteResult(sqlite3_exec(db, setting, nullptr, nullptr, nullptr))) {
            *failureMessage = OpenFailed + refusalOf(path, sqlite3_errcode(db), connection->errorMessage());
            return false;
        }
    }
    sqlite3_wal_hook(db, &checkpointAfterCommit, nullptr);
    // The background writer holds the write lock while it stores a picture, another program
    // may hold it for long: a store of the window waits for it, drawing, rather than fail.
    connection->setLockWait(m_lockWait);
    m_connection = std::move(connection);
    m_filePath = path;
    m_key = key;
    m_columnWrites.watch(db);
    std::optional<QString> notReady = ensureLookupIndexes();
    if (!notReady && !ensureCaptureApplicationColumn())
        notReady = refusalOf(path, sqlite3_errcode(db), ErrorMessage());
    if (notReady) {
        *failureMessage = OpenFailed + *notReady;
        Close();
        return false;
    }
    return true;
}

// No upgrade step adds the capture application's setting, and some older files lack it.
bool QelDatabase::ensureCaptureApplicationColumn()
{
    std::optional<RecordSet> columns = SQLSelect(QStringLiteral("PRAGMA table_info(config)"));
    if (!columns)
        return false;
    for (; !columns->AfterLastRow(); columns->MoveNext()) {
        if (columns->Text(QStringLiteral("name")).compare(QLatin1String("patch_app"), Qt::CaseInsensitive) == 0)
            return true;
    }
    columns->Close();
    return SQLExecute(QStringLiteral("ALTER TABLE config ADD COLUMN patch_app TEXT"));
}

// Older files lack the lookup indexes, and some lack a table until they are upgraded: add what
// is missing for the tables that exist, in one transaction, so that a file gets every index or
// stays as it was. The refusal to show when it failed.
std::optional<QString> QelDatabase::ensureLookupIndexes()
{
    sqlite3* db = m_connection->handle();
    const auto refused = [this, db] {
        const QString refusal = refusalOf(m_filePath, sqlite3_errcode(db), ErrorMessage());
        SQLCancelTransaction();
        return refusal;
    };
    if (!SQLBeginTransaction())
        return refused();
    for (const auto& [table, statement] : CreationSchema::lookupIndexes()) {
        bool tableExists = false;
        {
            std::optional<RecordSet> existing =
                SQLSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
            if (!existing)
                return refused();
            tableExists = !existing->AfterLastRow();
        }
        if (tableExists && !SQLExecute(statement))
            return refused();
    }
    if (!SQLEndTransaction())
        return refused();
    return std::nullopt;
}

void QelDatabase::Close()
{
    // Pictures still being stored are written before the file closes.
    if (m_backgroundWriter)
        m_backgroundWriter->finish();
    m_backgroundWriter.reset();
    m_deletedInTransaction.clear();
    m_backgroundReader.reset();
    m_connection.reset();
    m_filePath.clear();
    m_key.fill('\0');
    m_key.clear();
}

bool QelDatabase::Error() const
{
    return !m_connection || m_connection->error();
}

QString QelDatabase::ErrorMessage() const
{
    return m_connection ? m_connection->errorMessage() : QStringLiteral("La base de datos no está abierta.");
}

bool QelDatabase::SQLBeginTransaction()
{
    // The write lock from the start: a transaction that read first could not wait for it.
    return SQLExecute(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"));
}

bool QelDatabase::SQLEndTransaction()
{
    if (!SQLExecute(QStringLiteral("COMMIT")))
        return false;
    if (m_backgroundWriter && !m_deletedInTransaction.isEmpty())
        m_backgroundWriter->rowsDeleted(m_deletedInTransaction);
    m_deletedInTransaction.clear();
    return true;
}

bool QelDatabase::SQLCancelTransaction()
{
    m_deletedInTransaction.clear();
    return SQLExecute(QStringLiteral("ROLLBACK"));
}

void QelDatabase::deleted(const QList<BlobTarget>& rows)
{
    // No writer yet: nothing was given to it, nor claimed of it.
    if (!m_backgroundWriter)
        return;
    if (sqlite3_get_autocommit(m_connection->handle()))
        m_backgroundWriter->rowsDeleted(rows);
    else
        m_deletedInTransaction.append(rows);
}

std::optional<RecordSet> QelDatabase::SQLSelect(const QString& sql, const QVariantList& values)
{
    if (!m_connection)
        return std::nullopt;
    sqlite3_stmt* statement = m_connection->prepare(sql, values);
    if (!statement)
        return std::nullopt;
    RecordSet records(m_connection, statement, values);
    if (m_connection->error())
        return std::nullopt;
    return records;
}

QueryRows QelDatabase::selectWithin(const QString& sql, const QVariantList& values, std::chrono::milliseconds budget)
{
    if (!m_connection) {
        QueryRows closed;
        closed.outcome = QueryRows::Outcome::Failed;
        closed.errorMessage = ErrorMessage();
        return closed;
    }
    sqlite3* db = m_connection->handle();
    auto deadline = std::chrono::steady_clock::now() + budget;
    const auto pastDeadline = [](void* end) {
        return std::chrono::steady_clock::now() > *static_cast<const std::chrono::steady_clock::time_point*>(end) ? 1 : 0;
    };
    sqlite3_progress_handler(db, 1000, pastDeadline, &deadline);
    QueryRows rows = readRows(db, sql, values);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return rows;
}

BackgroundReader* QelDatabase::backgroundReader()
{
    if (!m_connection)
        return nullptr;
    if (!m_backgroundReader)
        m_backgroundReader = std::make_unique<BackgroundReader>(m_filePath, m_key);
    return m_backgroundReader.get();
}

SqliteConnection::WriteRoute QelDatabase::routeWrites(SqliteConnection::WriteRoute route)
{
    return m_connection ? m_connection->setWriteRoute(std::move(route)) : SqliteConnection::WriteRoute();
}

BackgroundWriter* QelDatabase::backgroundWriter()
{
    if (!m_connection)
        return nullptr;
    if (!m_backgroundWriter)
        m_backgroundWriter = std::make_unique<BackgroundWriter>(m_filePath, m_key);
    return m_backgroundWriter.get();
}

void QelDatabase::setLockNotice(std::function<void(const QString& text)> notice)
{
    m_lockWait->setNotice(std::move(notice));
}

bool QelDatabase::rowDeletedSince(const BlobTarget& row, quint64 claim) const
{
    return !m_backgroundWriter || m_backgroundWriter->deletedSince(row, claim);
}

bool QelDatabase::SQLExecute(const QString& sql, const QVariantList& values)
{
    return m_connection && m_connection->execute(sql, values);
}

std::optional<QString> QelDatabase::SQLInTransaction(const std::function<bool()>& work)
{
    if (SQLBeginTransaction() && work() && SQLEndTransaction())
        return std::nullopt;
    const QString message = ErrorMessage();
    SQLCancelTransaction();
    return message;
}

bool QelDatabase::SQLExecuteEach(const QString& sql, const QList<QVariantList>& runs)
{
    if (!m_connection)
        return false;
    if (runs.isEmpty())
        return true;
    sqlite3_stmt* statement = m_connection->prepare(sql, runs.first());
    if (!statement)
        return false;
    bool succeeded = true;
    for (const QVariantList& values : runs) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        int result = SQLITE_OK;
        for (int i = 0; i < values.size() && result == SQLITE_OK; ++i)
            result = bindValue(statement, i + 1, values.at(i));
        if (result == SQLITE_OK)
            result = sqlite3_step(statement);
        if (!m_connection->noteResult(result)) {
            succeeded = false;
            break;
        }
    }
    sqlite3_finalize(statement);
    return succeeded;
}

bool QelDatabase::InsertRecord(const QString& table, const DatabaseRecord& record)
{
    Q_ASSERT(isIdentifier(table));
    QStringList columns;
    QStringList placeholders;
    QVariantList values;
    for (const auto& [name, value] : record.values()) {
        Q_ASSERT(isIdentifier(name));
        columns.append(quoted(name));
        placeholders.append(QStringLiteral("?"));
        values.append(value);
    }
    return SQLExecute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoted(table), columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))),
                      values);
}

qint64 QelDatabase::LastRowID() const
{
    return m_connection ? sqlite3_last_insert_rowid(m_connection->handle()) : 0;
}

std::unique_ptr<BlobWriter> QelDatabase::CreateBlob(const QString& table, const QString& column, qint64 rowId,
                                                    int size, const QString& databaseName)
{
    if (!m_connection || size < 0 || !isIdentifier(table) || !isIdentifier(column))
        return nullptr;
    if (!SQLExecute(QStringLiteral("SAVEPOINT blob_write")))
        return nullptr;
    const QByteArray schema = databaseNameOrMain(databaseName);
    sqlite3* db = m_connection->handle();
    sqlite3_blob* blob = nullptr;
    const bool zeroed =
        SQLExecute(QStringLiteral("UPDATE %1.%2 SET %3 = zeroblob(?) WHERE rowid = ?")
                       .arg(quoted(QString::fromUtf8(schema)), quoted(table), quoted(column)),
                   {size, rowId})
        && sqlite3_changes(db) == 1
        && m_connection->noteResult(sqlite3_blob_open(db, schema.constData(), table.toUtf8().constData(),
                                                      column.toUtf8().constData(), rowId, 1, &blob));
    if (!zeroed) {
        const QString reason = m_connection->error() ? m_connection->errorMessage()
                                                     : QStringLiteral("Ninguna fila tiene el identificador %1.").arg(rowId);
        sqlite3_exec(db, "ROLLBACK TO SAVEPOINT blob_write", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE SAVEPOINT blob_write", nullptr, nullptr, nullptr);
        m_connection->noteFailure(reason);
        return nullptr;
    }
    return std::make_unique<BlobWriter>(m_connection, blob, size);
}

std::unique_ptr<BlobReader> QelDatabase::OpenBlob(const QString& table, const QString& column, qint64 rowId,
                                                  const QString& databaseName)
{
    if (!m_connection)
        return nullptr;
    sqlite3_blob* blob = nullptr;
    const int result = sqlite3_blob_open(m_connection->handle(), databaseNameOrMain(databaseName).constData(),
                                         table.toUtf8().constData(), column.toUtf8().constData(), rowId, 0, &blob);
    if (!m_connection->noteResult(result)) {
        sqlite3_blob_close(blob);
        return nullptr;
    }
    return std::make_unique<BlobReader>(m_connection, blob);
}

bool QelDatabase::WriteBlob(const QString& table, const QString& column, qint64 rowId, const QByteArray& bytes)
{
    std::unique_ptr<BlobWriter> writer = CreateBlob(table, column, rowId, int(bytes.size()));
    if (!writer)
        return false;
    for (qsizetype offset = 0; offset < bytes.size() && !writer->WriteError(); offset += BlobPieceSize)
        writer->Write(bytes.mid(offset, BlobPieceSize));
    return writer->Close();
}

std::optional<QByteArray> QelDatabase::ReadBlob(const QString& table, const QString& column, qint64 rowId)
{
    std::unique_ptr<BlobReader> reader = OpenBlob(table, column, rowId);
    if (!reader)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(reader->Length());
    while (!reader->EndOfData()) {
        const QByteArray piece = reader->Read(BlobPieceSize);
        if (reader->ReadError())
            return std::nullopt;
        bytes.append(piece);
    }
    return bytes;
}

QString QelDatabase::backupTarget(const QString& targetPath, QString* failureMessage) const
{
    if (!m_connection) {
        *failureMessage = ErrorMessage();
        return {};
    }
    const QFileInfo target(targetPath);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *failureMessage = OpenFailed + QStringLiteral("la carpeta %1 no existe. Elige otra carpeta.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    const QString targetFile = QDir(folder).canonicalPath() + QLatin1Char('/') + target.fileName();
    const QString liveFile = QFileInfo(m_filePath).canonicalFilePath();
    for (const QString& live : KeyedFile::companionPaths(liveFile)) {
        if (targetFile == live || (target.exists() && target.canonicalFilePath() == live)) {
            *failureMessage = QStringLiteral("La copia de seguridad no puede reemplazar la base de datos abierta. Elige otro archivo.");
            return {};
        }
    }
    return targetFile;
}

bool QelDatabase::Backup(const QString& targetPath, QString* failureMessage)
{
    const QString targetFile = backupTarget(targetPath, failureMessage);
    if (targetFile.isEmpty())
        return false;
    QString error;
    if (!SelfContainedCopy::write(m_connection->handle(), m_key, targetFile, &error)) {
        *failureMessage = OpenFailed + error;
        return false;
    }
    return true;
}

std::unique_ptr<BackgroundBackup> QelDatabase::prepareBackup(const QString& targetPath, QString* failureMessage)
{
    const QString targetFile = backupTarget(targetPath, failureMessage);
    if (targetFile.isEmpty())
        return nullptr;
    return std::make_unique<BackgroundBackup>(m_filePath, m_key, targetFile);
}

bool QelDatabase::runAll(const QList<BoundStatement>& statements)
{
    for (const BoundStatement& statement : statements) {
        if (!SQLExecute(statement.sql, statement.values))
            return false;
    }
    return true;
}

qint64 QelDatabase::nextKey(const QString& sql, const QVariantList& values)
{
    std::optional<RecordSet> highest = SQLSelect(sql, values);
    if (!highest || highest->AfterLastRow())
        return UnreadableKeyFallback;
    return highest->Integer(QStringLiteral("highest")) + 1; // an empty table's NULL reads as 0
}
