/*
 * SQLite calls traceConnection for each connection opened while the object lives, and that
 * installs trace for statement starts and result rows. The trace gets no context pointer, so it
 * reaches the object through a file-wide one. It sorts what it sees by whether it runs on the
 * application object's thread.
 */
#include "ReadsByThread.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <sqlcipher/sqlite3.h>

namespace {
ReadsByThread* living = nullptr;
}

ReadsByThread::ReadsByThread(const QString& table)
    : m_table(table)
{
    living = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
}

ReadsByThread::~ReadsByThread()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    // Connections still open keep their trace, which then finds null here and returns without
    // counting.
    living = nullptr;
}

QStringList ReadsByThread::statementsOnWindowThread() const
{
    const std::lock_guard lock(m_mutex);
    return m_statements;
}

int ReadsByThread::traceConnection(sqlite3* connection, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &trace, nullptr);
    return SQLITE_OK;
}

int ReadsByThread::trace(unsigned event, void*, void* statement, void*)
{
    ReadsByThread* reads = living;
    if (!reads || !reads->m_counting)
        return 0;
    const bool onWindowThread = QThread::currentThread() == qApp->thread();
    auto* running = static_cast<sqlite3_stmt*>(statement);
    if (event == SQLITE_TRACE_STMT) {
        const QString sql = QString::fromUtf8(sqlite3_sql(running));
        // Matches whole words: for a table named note, "FROM note" is kept but "FROM notes" is
        // not.
        if (onWindowThread && sql.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(reads->m_table)))) {
            const std::lock_guard lock(reads->m_mutex);
            reads->m_statements.append(sql);
        }
        return 0;
    }
    // A row with two filled BLOB columns counts once, and one whose BLOBs are all empty does not
    // count.
    for (int column = 0; column < sqlite3_data_count(running); ++column) {
        if (sqlite3_column_type(running, column) == SQLITE_BLOB && sqlite3_column_bytes(running, column) > 0) {
            ++(onWindowThread ? reads->m_onWindowThread : reads->m_elsewhere);
            break;
        }
    }
    return 0;
}
