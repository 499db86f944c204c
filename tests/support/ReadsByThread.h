#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

// Counts the rows holding BLOB bytes that the engine hands out, on the window's thread and on
// any other, and keeps the statements on `table` that the window's thread runs, on every
// connection opened while it lives: made before the database opens, it sees the window's
// connection and the background reader's alike. It counts only between start() and stop().
// One lives at a time.
class ReadsByThread {
public:
    explicit ReadsByThread(const QString& table);
    ~ReadsByThread();
    ReadsByThread(const ReadsByThread&) = delete;
    ReadsByThread& operator=(const ReadsByThread&) = delete;

    void start() { m_counting = true; }
    void stop() { m_counting = false; }

    int blobRowsOnWindowThread() const { return m_onWindowThread; }
    int blobRowsElsewhere() const { return m_elsewhere; }
    QStringList statementsOnWindowThread() const;

private:
    static int traceConnection(struct sqlite3* connection, char**, const struct sqlite3_api_routines*);
    static int trace(unsigned event, void*, void* statement, void*);

    const QString m_table;
    std::atomic<bool> m_counting{false};
    std::atomic<int> m_onWindowThread{0};
    std::atomic<int> m_elsewhere{0};
    mutable std::mutex m_mutex;
    QStringList m_statements; // under m_mutex
};
