#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <thread>

// The practice's write lock held by another connection for a while, on a thread of its own, as
// a slow disk holds every store behind the commit it is still writing: a store meanwhile waits
// until the lock is let go. Held from the constructor's return.
class HeldWriteLock {
public:
    HeldWriteLock(const QString& path, const QByteArray& key, std::chrono::milliseconds hold);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    bool held() const { return m_held; }

private:
    bool m_held = false;
    std::thread m_thread;
};

// The longest time in milliseconds the window's thread went without handling its events while
// `action` ran (a 1 ms timer's longest gap).
double longestStallDuring(const std::function<void()>& action);

// How long a slow disk holds every store, and the stall that tells a window that waited for it
// from one that went on drawing: half the hold, so that neither a loaded machine's slow frames
// (a print laid out on a machine running four times as many tests as it has cores stalls over a
// second) nor a wait cut short by a late start crosses it.
constexpr std::chrono::milliseconds SlowDiskHold(6000);
constexpr double WaitedForTheDisk = 3000;

// The longest stall (as above) while `action` runs on a disk slow to take a store: the practice
// at `path` with its write lock held for SlowDiskHold by another connection. Fails the test when
// the lock cannot be taken.
double longestStallOnSlowDisk(const QString& path, const QByteArray& key, const std::function<void()>& action);
