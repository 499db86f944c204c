/*
 * Runs SQL on one SQLCipher handle and keeps the outcome of the latest call as an error flag and
 * message. A statement is prepared with its values bound, then either passed to the write route or
 * stepped here to its end. Waiting for locks is split in two: the busy handler sleeps through
 * short waits, while a statement that takes the write lock gets the busy result back at once and
 * asks the lock wait whether to try again. The flag m_takingWriteLock tells the handler which of
 * the two applies.
 */
#include "database/SqliteConnection.h"

#include "database/EngineMessage.h"
#include "database/LockWait.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>

#include <chrono>
#include <thread>
#include <utility>

namespace {

// A read waits this long for a checkpoint or a recovery of another connection to end.
constexpr std::chrono::milliseconds ReadBusyWait{10000};
constexpr std::chrono::milliseconds BusyPause{2};

// A plain BEGIN or BEGIN DEFERRED does not match, as it takes no lock until a later statement
// needs one.
bool beginsTakingWriteLock(const QString& sql)
{
    static const QRegularExpression begin(QStringLiteral(R"(^\s*BEGIN\s+(IMMEDIATE|EXCLUSIVE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return begin.match(sql).hasMatch();
}

} // namespace

SqliteConnection::SqliteConnection(sqlite3* handle)
    : m_handle(handle)
{
    // The engine keeps this pointer and passes it to busy, so the object must stay at its address
    // while the handle is in use.
    sqlite3_busy_handler(m_handle, &SqliteConnection::busy, this);
}

int SqliteConnection::busy(void* connection, int tries)
{
    // Returning 0 makes the engine give up, and sqlite3_step then reports SQLITE_BUSY to
    // stepTakingWriteLock.
    if (static_cast<SqliteConnection*>(connection)->m_takingWriteLock)
        return 0;
    // The count starts at 0, so the wait ends at try 5000: 5000 pauses of 2 ms make the 10000 ms.
    if (tries * BusyPause >= ReadBusyWait)
        return 0;
    std::this_thread::sleep_for(BusyPause);
    return 1;
}

SqliteConnection::~SqliteConnection()
{
    // Unlike sqlite3_close, this accepts statements not yet finalized; the engine then frees the
    // handle after the last of them.
    sqlite3_close_v2(m_handle);
}

bool SqliteConnection::noteResult(int resultCode)
{
    const bool ok = resultCode == SQLITE_OK || resultCode == SQLITE_DONE || resultCode == SQLITE_ROW;
    m_error = !ok;
    m_errorMessage = ok ? QString() : EngineMessage::of(m_handle, resultCode);
    return ok;
}

void SqliteConnection::noteFailure(const QString& message)
{
    m_error = true;
    m_errorMessage = message;
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql, const QVariantList& values)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (!noteResult(sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement, nullptr)))
        return nullptr;
    // Text that is blank or just a comment prepares without an error but gives no statement.
    if (!statement) {
        noteFailure(QStringLiteral("La instrucción está vacía."));
        return nullptr;
    }
    const int placeholders = sqlite3_bind_parameter_count(statement);
    // The engine would take a placeholder left unbound as NULL, so a value too few has to be
    // caught here.
    if (placeholders != values.size()) {
        sqlite3_finalize(statement);
        noteFailure(QStringLiteral("La instrucción lleva %1 valores y se dieron %2.")
                        .arg(placeholders)
                        .arg(values.size()));
        return nullptr;
    }
    for (int i = 0; i < values.size(); ++i) {
        // Placeholders count from 1 and the list from 0. The failure is noted before the statement
        // is finalized, while the handle still holds its message.
        if (!noteResult(bindValue(statement, i + 1, values.at(i)))) {
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    return statement;
}

bool SqliteConnection::execute(const QString& sql, const QVariantList& values)
{
    sqlite3_stmt* statement = prepare(sql, values);
    if (!statement)
        return false;
    // Inside a transaction every statement stays here, where the transaction commits whole.
    if (m_writeRoute && !sqlite3_stmt_readonly(statement) && sqlite3_get_autocommit(m_handle)) {
        // Preparing it served to check the SQL and its values and to learn that it writes; the
        // route gets the text and values instead.
        sqlite3_finalize(statement);
        QString failure;
        if (!m_writeRoute(sql, values, &failure)) {
            noteFailure(failure);
            return false;
        }
        return noteResult(SQLITE_OK);
    }
    // Autocommit is on exactly while no transaction is open. It is read before the step, since a
    // BEGIN turns it off.
    const bool takesWriteLock = sqlite3_get_autocommit(m_handle) && (!sqlite3_stmt_readonly(statement) || beginsTakingWriteLock(sql));
    int result = takesWriteLock ? stepTakingWriteLock(statement, sql) : sqlite3_step(statement);
    // Rows are discarded, but the statement must still be stepped until it is done or fails for
    // its work to be complete.
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return noteResult(result);
}

int SqliteConnection::stepTakingWriteLock(sqlite3_stmt* statement, const QString& sql)
{
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        // Without a lock wait the flag stays false, and the busy handler does the waiting itself.
        m_takingWriteLock = m_lockWait != nullptr;
        const int result = sqlite3_step(statement);
        m_takingWriteLock = false;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        // The low byte is the primary code, so extended forms count as busy too:
        // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
        if ((result & 0xff) != SQLITE_BUSY || !m_lockWait || !m_lockWait->keepWaiting(sql, waited)) {
            if (m_lockWait)
                m_lockWait->stopped();
            return result;
        }
        // A reset makes the statement ready to run from its start and keeps the bound values.
        sqlite3_reset(statement);
    }
}

SqliteConnection::WriteRoute SqliteConnection::setWriteRoute(WriteRoute route)
{
    // A caller can set a route for a while and then put the returned one back.
    return std::exchange(m_writeRoute, std::move(route));
}

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because the local
        // array is gone on return.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}
