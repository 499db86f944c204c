/*
 * Carries out database writes one at a time on a single thread with its own SQLite connection.
 * Public calls put a numbered Request into m_waiting and wake work(), which passes a value to
 * write() and statements to run() or runOnRow(). Outcomes gather in m_results until deliver()
 * emits them as signals. Deletions are numbered by one growing counter, and a request naming an
 * existing row is refused when that row's number is higher than the counter the request carries.
 * m_mutex guards the queue, the counters and the running state, and is not held while waiting for
 * the file's lock.
 */
#include "database/BackgroundWriter.h"

#include "database/EngineMessage.h"
#include "database/KeyedFile.h"
#include "database/LockWait.h"
#include "database/SqliteConnection.h"

#include <sqlcipher/sqlite3.h>

#include <QEventLoop>
#include <QStringList>

#include <algorithm>
#include <thread>
#include <optional>

namespace {

// Short steps of the value, so a step in progress never holds the engine's memory long.
constexpr int Piece = 256 * 1024;
constexpr std::chrono::milliseconds BusyPause{2};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The key into m_deletedAt. The column is left out because a deletion concerns the whole row, and
// the line breaks keep the parts apart: "ab" with "c" and "a" with "bc" give different names.
QString rowName(const BlobTarget& row)
{
    return row.table + QLatin1Char('\n') + row.keyColumn + QLatin1Char('\n') + QString::number(row.key);
}

} // namespace

// The thread starts in the initializer list. m_thread is declared last in the class, so work()
// finds the other members constructed; a new member belongs before it.
BackgroundWriter::BackgroundWriter(const QString& path, const QByteArray& key, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_key(key)
    , m_thread([this] { work(); })
{
}

BackgroundWriter::~BackgroundWriter()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_waiting.empty() && !m_running; });
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Closed after the join, since until then the writing thread may still use the handle. It is
    // null when no request ever opened it, which the call accepts.
    sqlite3_close_v2(m_db);
    m_key.fill('\0');
}

BackgroundWriter::Claim BackgroundWriter::claim() const
{
    const std::lock_guard lock(m_mutex);
    return m_deletions;
}

bool BackgroundWriter::deletedSince(const BlobTarget& row, Claim claim) const
{
    const std::lock_guard lock(m_mutex);
    // A row with no recorded deletion yields 0, which is above no claim. With claim 4, a deletion
    // numbered 5 gives true and one numbered 4 gives false.
    return m_deletedAt.value(rowName(row)) > claim;
}

void BackgroundWriter::rowsDeleted(const QList<BlobTarget>& rows)
{
    const std::lock_guard lock(m_mutex);
    for (const BlobTarget& row : rows)
        markDeleted(row);
}

void BackgroundWriter::markDeleted(const BlobTarget& row)
{
    // The counter grows before it is stored, so the first deletion is 1 and 0 stays free for rows
    // without one. A second deletion under the same key overwrites the first, as checks only ask
    // for the latest.
    m_deletedAt.insert(rowName(row), ++m_deletions);
}

quint64 BackgroundWriter::store(const BlobTarget& target, const QByteArray& bytes, const Alongside& alongside,
                                std::optional<Claim> claimedAt)
{
    quint64 ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = ++m_lastTicket;
        // The replaced value's ticket gets no outcome. Inserts and statements stay queued, and so
        // does a value for another column of the same row, because the comparison includes the
        // column. The new value goes to the back of the queue.
        std::erase_if(m_waiting, [&](const Request& waiting) {
            return !waiting.series && waiting.statements.isEmpty() && waiting.target == target;
        });
        Request request;
        request.ticket = ticket;
        request.target = target;
        request.bytes = bytes;
        request.alongside = alongside;
        // Without a caller's claim, only deletions numbered from here on refuse the value. With a
        // claim of 3 and the row deleted as number 4 before this call, the value still ends as
        // RowGone.
        request.claimedAt = claimedAt.value_or(m_deletions);
        m_waiting.push_back(std::move(request));
    }
    m_wake.notify_one();
    return ticket;
}

quint64 BackgroundWriter::insert(const BlobTarget& into, const QByteArray& bytes, const Alongside& alongside,
                                 const std::shared_ptr<Series>& series)
{
    Q_ASSERT(series);
    quint64 ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        // Checked under the mutex work() holds while marking the series failed, so an insert is
        // either refused here or removed from the queue there.
        if (series->m_failed)
            return 0;
        ticket = ++m_lastTicket;
        Request request;
        request.ticket = ticket;
        request.target = into;
        request.bytes = bytes;
        request.alongside = alongside;
        request.series = series;
        m_waiting.push_back(std::move(request));
    }
    m_wake.notify_one();
    return ticket;
}

quint64 BackgroundWriter::execute(const QString& sql, const QVariantList& values, bool rowMustExist)
{
    // OnRow::None sends the statement straight to run(): no deletion check and no explicit
    // transaction, so it commits by itself.
    return queueStatement({}, OnRow::None, sql, values, rowMustExist);
}

quint64 BackgroundWriter::update(const BlobTarget& row, const QString& sql, const QVariantList& values)
{
    return queueStatement(row, OnRow::Updates, sql, values, true);
}

quint64 BackgroundWriter::remove(const BlobTarget& row, const QString& sql, const QVariantList& values)
{
    return executeAll({{sql, values}}, {row});
}

quint64 BackgroundWriter::executeAll(const QList<BoundStatement>& statements, const QList<BlobTarget>& deletedRows)
{
    Request request;
    // The first row stands for the request when beginOnRow() looks for an earlier deletion; an
    // empty list gives a default target. Deletes is set even then, because it routes the
    // statements through runOnRow() and so into one transaction.
    request.target = deletedRows.value(0);
    request.onRow = OnRow::Deletes;
    request.statements = statements;
    request.deletes = deletedRows;
    return queue(std::move(request));
}

quint64 BackgroundWriter::queueStatement(const BlobTarget& row, OnRow onRow, const QString& sql, const QVariantList& values,
                                         bool rowMustExist)
{
    Request request;
    request.target = row;
    request.onRow = onRow;
    request.statements = {{sql, values}};
    request.rowMustExist = rowMustExist;
    return queue(std::move(request));
}

quint64 BackgroundWriter::queue(Request request)
{
    quint64 ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = ++m_lastTicket;
        request.ticket = ticket;
        // Suppose the counter is 5 and a remove() of the row is still waiting. An update queued
        // now carries 5, the removal is then numbered 6, and the update ends as RowGone.
        request.claimedAt = m_deletions;
        m_waiting.push_back(std::move(request));
    }
    m_wake.notify_one();
    return ticket;
}

void BackgroundWriter::drop(const BlobTarget& target)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_waiting, [&](const Request& waiting) {
        return !waiting.series && waiting.statements.isEmpty() && waiting.target == target;
    });
    // The running request has already left m_waiting, so it is flagged instead. write() reads the
    // flag once it holds the file's lock, and work() keeps no outcome for a flagged request, even
    // one that had already committed.
    if (m_running && m_runningTarget == target)
        m_runningDropped = true;
}

bool BackgroundWriter::busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_running || !m_waiting.empty();
}

void BackgroundWriter::finish()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_waiting.empty() && !m_running; });
    }
    // Called after the lock is released, because deliver() takes the same mutex.
    deliver();
}

bool BackgroundWriter::settle()
{
    bool failed = false;
    // Outcomes that were ready before this call but not yet delivered count too, as the first
    // deliver() below emits them while this is connected.
    const QMetaObject::Connection told =
        connect(this, &BackgroundWriter::written, this, [&failed](quint64, const BlobTarget&, Outcome outcome, const QString&) {
            failed = failed || outcome == Outcome::Failed;
        });
    QEventLoop waiting;
    connect(this, &BackgroundWriter::settled, &waiting, &QEventLoop::quit);
    deliver();
    // busy() is asked again after each settled(), since a slot may have queued more work
    // meanwhile. A request finishing between the check and exec() is not missed: its posted
    // deliver() runs inside the loop and ends it.
    while (busy())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    deliver();
    // The lambda refers to the local variable failed, so the connection must not outlive this
    // call.
    disconnect(told);
    return !failed;
}

void BackgroundWriter::deliver()
{
    std::deque<Result> results;
    bool idle = false;
    {
        const std::lock_guard lock(m_mutex);
        // Results and the idle state are taken in one locked step, so settled() follows the
        // outcomes it speaks of. The signals go out after unlocking, which lets a slot call
        // store() or busy() without deadlock. When two requests finish before the first posted
        // call runs, that call delivers both and the second finds none.
        results.swap(m_results);
        idle = m_waiting.empty() && !m_running;
    }
    for (const Result& result : results)
        emit written(result.ticket, result.target, result.outcome, result.message);
    if (idle)
        emit settled();
}

void BackgroundWriter::work()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            // Reached with an empty queue only when stopping; requests still waiting are taken
            // even after m_stopping is set.
            if (m_waiting.empty())
                return;
            request = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_running = true;
            // drop() concerns values, so a running statement leaves an empty target here for it to
            // compare with.
            m_runningTarget = request.statements.isEmpty() ? request.target : BlobTarget();
            m_runningDropped = false;
        }
        // Runs without the mutex, so callers can queue, drop and ask busy() during a long write.
        const Result result = !request.statements.isEmpty() ? (request.onRow == OnRow::None ? run(request) : runOnRow(request))
                                                     : write(request);
        // The busy handler is not called once the lock is obtained, so a notice it raised is
        // cleared here.
        m_waitingForLock = false;
        {
            const std::lock_guard lock(m_mutex);
            m_running = false;
            if (!m_runningDropped)
                m_results.push_back(result);
            if (request.series && result.outcome == Outcome::Failed) {
                request.series->m_failed = true;
                std::erase_if(m_waiting, [&](const Request& waiting) { return waiting.series == request.series; });
            }
        }
        m_idle.notify_all();
        // Posted to this object: Qt drops the call when the writer is gone before it runs.
        QMetaObject::invokeMethod(this, &BackgroundWriter::deliver, Qt::QueuedConnection);
    }
}

// SQLite calls this repeatedly while the file is locked, with tries starting at 0 for each new
// wait, which restarts the clock. Returning 1 tries the lock again after a short pause; returning
// 0 makes the waiting call fail as busy.
int BackgroundWriter::waitForLock(void* writer, int tries)
{
    auto* self = static_cast<BackgroundWriter*>(writer);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        self->m_lockWaitStarted = now;
    const auto waited = now - self->m_lockWaitStarted;
    if (waited >= LockWait::GiveUpAfter) {
        self->m_waitingForLock = false;
        return 0;
    }
    self->m_waitingForLock = waited >= LockWait::NoticeAfter;
    std::this_thread::sleep_for(BusyPause);
    return 1;
}

bool BackgroundWriter::openConnection(QString* error)
{
    m_db = KeyedFile::open(m_path, m_key, KeyedFile::Mode::OpenExisting, error);
    if (!m_db)
        return false;
    m_key.fill('\0');
    m_key.clear();
    // Set before the statement below, so that one can already wait for a lock.
    sqlite3_busy_handler(m_db, &BackgroundWriter::waitForLock, this);
    if (sqlite3_exec(m_db, KeyedFile::LogSizeLimit, nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

// Runs the statements in order and stops at the first failure. It neither begins nor ends a
// transaction: runOnRow() does that around it, and without that each statement commits alone.
BackgroundWriter::Result BackgroundWriter::run(const Request& request)
{
    Result result{request.ticket, {}, Outcome::Stored, {}};
    if (!m_db && !openConnection(&result.message)) {
        result.outcome = Outcome::Failed;
        return result;
    }
    for (const BoundStatement& bound : request.statements) {
        const QByteArray text = bound.sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr);
        for (int i = 0; code == SQLITE_OK && i < bound.values.size(); ++i)
            code = bindValue(statement, i + 1, bound.values.at(i));
        if (code == SQLITE_OK) {
            // Rows a statement returns are discarded, but it is stepped to its end so that its
            // work is completed.
            do
                code = sqlite3_step(statement);
            while (code == SQLITE_ROW);
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE && code != SQLITE_OK) {
            result.outcome = Outcome::Failed;
            result.message = EngineMessage::of(m_db, code);
            return result;
        }
    }
    // sqlite3_changes() counts the latest writing statement only, which suffices because requests
    // with rowMustExist hold a single statement.
    if (request.rowMustExist && sqlite3_changes(m_db) == 0)
        result.outcome = Outcome::RowGone;
    return result;
}

std::optional<BackgroundWriter::Result> BackgroundWriter::beginOnRow(const Request& request)
{
    Result result{request.ticket, request.statements.isEmpty() ? request.target : BlobTarget(), Outcome::Failed, {}};
    if (!m_db && !openConnection(&result.message))
        return result;
    // IMMEDIATE takes the write lock at once, so the waiting happens here rather than midway
    // through the work. The mutex is not yet held, so callers are not blocked by another program's
    // lock.
    if (const int code = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        result.message = EngineMessage::of(m_db, code);
        return result;
    }
    // Holding the write lock: a deletion from now on comes after this write, which then stands.
    const std::lock_guard lock(m_mutex);
    // Inserts skip the check because they make their own row and do not use the target's key.
    if (!request.series && m_deletedAt.value(rowName(request.target)) > request.claimedAt) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        result.outcome = Outcome::RowGone;
        return result;
    }
    return std::nullopt;
}

BackgroundWriter::Result BackgroundWriter::runOnRow(const Request& request)
{
    if (std::optional<Result> refused = beginOnRow(request))
        return *refused;
    Result result = run(request);
    // RowGone is committed as well: it is an answer about the row, not an error, and only Failed
    // rolls back.
    if (result.outcome != Outcome::Failed && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        result.outcome = Outcome::Failed;
        result.message = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    if (result.outcome == Outcome::Failed) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    // Numbered only after the commit, so a deletion that was rolled back does not invalidate
    // values waiting for its rows.
    if (request.onRow == OnRow::Deletes) {
        const std::lock_guard lock(m_mutex);
        for (const BlobTarget& row : request.deletes)
            markDeleted(row);
    }
    return result;
}

BackgroundWriter::Result BackgroundWriter::write(const Request& request)
{
    Result result{request.ticket, request.target, Outcome::Stored, {}};
    const BlobTarget& target = request.target;
    std::optional<QString> failure;
    // The message is copied at the moment of failure, because a later call on the connection, such
    // as ROLLBACK, replaces it.
    const auto failed = [&] { failure = QString::fromUtf8(sqlite3_errmsg(m_db)); };
    const auto run = [&](const QString& sql, const QVariantList& values, std::optional<sqlite3_int64>* rowId) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            failed();
            return false;
        }
        for (int i = 0; i < values.size(); ++i)
            bindValue(statement, i + 1, values.at(i));
        const int step = sqlite3_step(statement);
        // A query without a row still counts as run and leaves *rowId empty, which is how a
        // missing row is told from an error.
        if (rowId && step == SQLITE_ROW)
            *rowId = sqlite3_column_int64(statement, 0);
        const bool ran = step == SQLITE_ROW || step == SQLITE_DONE;
        if (!ran)
            failed();
        sqlite3_finalize(statement);
        return ran;
    };

    if (std::optional<Result> refused = beginOnRow(request))
        return *refused;
    {
        // Holding the write lock: a drop from now on comes after this write, which then stands.
        const std::lock_guard lock(m_mutex);
        // The outcome returned here still says Stored, but work() discards it because the flag is
        // set.
        if (m_runningDropped) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }
    std::optional<sqlite3_int64> rowId;
    const QString table = quoted(target.table);
    bool ok = true;
    if (request.series) {
        QStringList columns{quoted(target.column)};
        // Reserves the full size first, since the incremental writes below cannot change a value's
        // length.
        QStringList placeholders{QStringLiteral("zeroblob(?)")};
        QVariantList values{qint64(request.bytes.size())};
        for (const auto& [column, value] : request.alongside) {
            columns.append(quoted(column));
            placeholders.append(QStringLiteral("?"));
            values.append(value);
        }
        ok = run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                    placeholders.join(QStringLiteral(", "))),
                 values, nullptr);
        if (ok) {
            rowId = sqlite3_last_insert_rowid(m_db);
            std::optional<sqlite3_int64> key;
            // The key column need not be the rowid itself, so the new row's key is read back for
            // the outcome.
            ok = run(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quoted(target.keyColumn), table), {qint64(*rowId)}, &key);
            result.target.key = key.value_or(0);
        }
    } else {
        ok = run(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?").arg(table, quoted(target.keyColumn)), {target.key}, &rowId);
        if (ok && !rowId) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            result.outcome = Outcome::RowGone;
            return result;
        }
        if (ok) {
            QStringList settings{QStringLiteral("%1 = zeroblob(?)").arg(quoted(target.column))};
            QVariantList values{qint64(request.bytes.size())};
            for (const auto& [column, value] : request.alongside) {
                settings.append(QStringLiteral("%1 = ?").arg(quoted(column)));
                values.append(value);
            }
            // Last, to match the final placeholder. With two texts alongside, the size is 1, the
            // texts are 2 and 3, and the rowid is 4.
            values.append(qint64(*rowId));
            ok = run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, settings.join(QStringLiteral(", "))), values, nullptr);
        }
    }
    // An empty value is already complete as a zeroblob of length 0.
    if (ok && !request.bytes.isEmpty()) {
        sqlite3_blob* blob = nullptr;
        ok = sqlite3_blob_open(m_db, "main", target.table.toUtf8().constData(), target.column.toUtf8().constData(), *rowId, 1, &blob)
            == SQLITE_OK;
        // 600 KiB goes out as pieces of 256, 256 and 88 KiB; the last is cut to what remains.
        for (qsizetype offset = 0; ok && offset < request.bytes.size(); offset += Piece) {
            const int length = int(std::min<qsizetype>(Piece, request.bytes.size() - offset));
            ok = sqlite3_blob_write(blob, request.bytes.constData() + offset, length, int(offset)) == SQLITE_OK;
        }
        if (!ok)
            failed();
        // Closing can itself report a failure, so it is checked before COMMIT. An earlier failure
        // keeps its own message.
        if (sqlite3_blob_close(blob) != SQLITE_OK && ok) {
            failed();
            ok = false;
        }
    }
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failed();
        ok = false;
    }
    if (!ok) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        result.outcome = Outcome::Failed;
        result.message = failure.value_or(QString());
    }
    return result;
}
