/*
 * Simulates a slow disk by holding SQLite's write lock on a second connection, and measures how
 * long the calling thread leaves its events waiting meanwhile.
 */
#include "SlowDisk.h"

#include "database/KeyedFile.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <QTimer>
#include <future>
#include <sqlcipher/sqlite3.h>

HeldWriteLock::HeldWriteLock(const QString& path, const QByteArray& key, std::chrono::milliseconds hold)
{
    std::promise<bool> taken;
    std::future<bool> takenYet = taken.get_future();
    m_thread = std::thread([path, key, hold, taken = std::move(taken)]() mutable {
        QString failure;
        sqlite3* db = KeyedFile::open(path, key, KeyedFile::Mode::OpenExisting, &failure);
        // BEGIN IMMEDIATE takes the write lock at once, without a write.
        const bool locked = db && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Reported before the sleep, so the constructor returns as soon as the lock is taken or
        // refused.
        taken.set_value(locked);
        if (locked) {
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    });
    m_held = takenYet.get();
}

HeldWriteLock::~HeldWriteLock()
{
    // Waits out what remains of the hold.
    m_thread.join();
}

double longestStallDuring(const std::function<void()>& action)
{
    QElapsedTimer sinceTick;
    double longest = 0;
    const auto tick = [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    };
    QTimer ticks;
    ticks.setInterval(1);
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, tick);
    ticks.start();
    sinceTick.start();
    action();
    // Counts the stretch since the last timer event: an action that blocks for 4000 ms without
    // handling events yields about 4000.
    tick();
    return longest;
}

double longestStallOnSlowDisk(const QString& path, const QByteArray& key, const std::function<void()>& action)
{
    const HeldWriteLock slowDisk(path, key, SlowDiskHold);
    if (!slowDisk.held()) {
        ADD_FAILURE() << "the write lock could not be taken";
        return 0;
    }
    return longestStallDuring(action);
}
