#pragma once

#include "database/BlobTarget.h"
#include "database/BoundStatement.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

struct sqlite3;

// Stores large values (whole pictures) on a keyed connection and a thread of its own, so the
// window never waits while megabytes are written, nor while the disk takes a commit (a statement
// handed over by WritesWhileWindowDraws). Each value goes into its row by key, or into a new row,
// with the texts that belong with it, in one transaction: the row gets all of it or none. A row
// deleted meanwhile gets nothing and that is no failure.
//
// A value given for a column whose earlier value is still waiting replaces it: the last one
// given wins. The window writing the column itself first drops what waits for it.
//
// A deleted row's key can be given to the next new row. So the writer is told of every row
// deleted, and what was given for a row (or taken for it: a picture decoded meanwhile, from the
// claim made when the user gave it) before its deletion is never written, into it or into a row
// that took its key since; its outcome is RowGone.
class BackgroundWriter : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Stored, RowGone, Failed };
    using Alongside = QList<std::pair<QString, QVariant>>;
    // New rows that stand or fall in the order given: once one fails, no later one is written.
    class Series {
        friend class BackgroundWriter;
        bool m_failed = false; // guarded by the writer's mutex
    };

    BackgroundWriter(const QString& path, const QByteArray& key, QObject* parent = nullptr);
    // Writes whatever is still waiting; nothing is delivered.
    ~BackgroundWriter() override;

    // What the writer knows of deletions now: work for a row that began at this claim does not
    // reach a row deleted later.
    using Claim = quint64;
    Claim claim() const;
    // Whether `row` was deleted after `claim` (its key may name another row by now).
    bool deletedSince(const BlobTarget& row, Claim claim) const;
    // Rows deleted on another connection, once that deletion is committed.
    void rowsDeleted(const QList<BlobTarget>& rows);

    // The ticket the outcome will carry. `claimedAt`, when the value was taken for the row
    // earlier than now.
    quint64 store(const BlobTarget& target, const QByteArray& bytes, const Alongside& alongside = {},
                  std::optional<Claim> claimedAt = std::nullopt);
    // A new row of `into.table` holding `bytes` in `into.column` and the `alongside` values; the
    // outcome's target names the row made by its key (`into.key` is not used). Once an insert of
    // `series` fails, its inserts still waiting and those given later are not written, and no
    // outcome comes for them: 0 is the ticket of one given after the failure.
    quint64 insert(const BlobTarget& into, const QByteArray& bytes, const Alongside& alongside,
                   const std::shared_ptr<Series>& series);
    // Runs one writing statement, in order with the values given to store; its outcome carries
    // an empty target. With `rowMustExist`, a statement that changed no row has the outcome RowGone.
    quint64 execute(const QString& sql, const QVariantList& values, bool rowMustExist = false);
    // A statement that changes the one row `row` names (its column left empty); the outcome is
    // RowGone when the statement changed no row or the row was deleted since it was given.
    quint64 update(const BlobTarget& row, const QString& sql, const QVariantList& values);
    // A statement that deletes the row `row` names: once it is committed, nothing given for the
    // row before is written.
    quint64 remove(const BlobTarget& row, const QString& sql, const QVariantList& values);
    // Statements run in one transaction: all of them are committed or none. Those that delete
    // `deletedRows` (a patient with all of theirs) do so as remove() does.
    quint64 executeAll(const QList<BoundStatement>& statements, const QList<BlobTarget>& deletedRows = {});
    // Nothing more is written into the column from what was given before: a write still waiting
    // is dropped, and one under way that has not yet taken the file's write lock leaves the row
    // alone. One that has, commits before any later statement of another connection can write.
    void drop(const BlobTarget& target);
    bool busy() const;
    // Whether a write has waited a while for the file's write lock another program holds.
    bool waitingForLock() const { return m_waitingForLock; }
    // Waits until everything given is written, and delivers the outcomes now.
    void finish();
    // The same, the window drawing meanwhile but taking no input; true when nothing given failed.
    bool settle();

signals:
    void written(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);
    // Everything given has been written and its outcome delivered.
    void settled();

private:
    // A statement's effect on the row its request names.
    enum class OnRow { None, Updates, Deletes };
    struct Request {
        quint64 ticket = 0;
        BlobTarget target; // of a value, or the row of a statement that names one
        QByteArray bytes;
        Alongside alongside;
        std::shared_ptr<Series> series; // an insert's
        QList<BoundStatement> statements; // to run, in one transaction, instead of a value to store
        QList<BlobTarget> deletes;        // the rows they delete
        bool rowMustExist = false;
        OnRow onRow = OnRow::None;
        Claim claimedAt = 0;
    };
    struct Result {
        quint64 ticket = 0;
        BlobTarget target;
        Outcome outcome = Outcome::Stored;
        QString message;
    };

    quint64 queueStatement(const BlobTarget& row, OnRow onRow, const QString& sql, const QVariantList& values,
                           bool rowMustExist);
    quint64 queue(Request request);
    void work();
    // Runs on the writing thread.
    Result write(const Request& request);
    Result run(const Request& request);
    Result runOnRow(const Request& request);
    // Opens the connection when needed and takes the file's write lock: none when the request
    // may go on, else its outcome (a failure, or RowGone for a row deleted since it was given).
    std::optional<Result> beginOnRow(const Request& request);
    // Called holding the mutex.
    void markDeleted(const BlobTarget& row);
    bool openConnection(QString* error);
    // The engine's busy handler on the writing thread: waits for the lock up to LockWait's limit.
    static int waitForLock(void* writer, int tries);
    void deliver();

    const QString m_path;
    QByteArray m_key; // kept only until the connection is open
    sqlite3* m_db = nullptr; // used only on the writing thread
    std::chrono::steady_clock::time_point m_lockWaitStarted; // on the writing thread
    std::atomic<bool> m_waitingForLock = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_waiting;
    bool m_running = false;
    BlobTarget m_runningTarget;
    bool m_runningDropped = false;
    std::deque<Result> m_results;
    quint64 m_lastTicket = 0;
    Claim m_deletions = 0;
    QHash<QString, Claim> m_deletedAt; // by the row's name
    bool m_stopping = false;
    std::thread m_thread;
};
