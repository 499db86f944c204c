#pragma once

#include <QHash>
#include <QSet>
#include <QString>

struct sqlite3;

// What the window's connection writes, column by column, on a clock shared by every
// connection the process opens: a result read at one moment stays good until a column it was
// read from is written, or a row of its tables is inserted or deleted.
//
// The engine reports each statement's reads and writes as it prepares the statement; a write
// counts at the prepare and again when its transaction ends, so a result read in between is
// never taken for the committed state.
class ColumnWrites {
public:
    // Starts watching `db`; the watch ends with the connection.
    void watch(sqlite3* db);

    // The clock now: a result read from here on carries this stamp.
    quint64 now() const;
    // The columns `sql` reads, as "table.column" in lower case; empty when the statement does
    // not prepare or reads no column (such a result is never kept).
    QSet<QString> columnsRead(const QString& sql);
    // Whether any of `columns` (from columnsRead) or a row of their tables was written after
    // `stamp`, or `stamp` comes from before this connection opened.
    bool writtenSince(quint64 stamp, const QSet<QString>& columns) const;
    // The writes prepared here were committed by another connection of ours: they count from
    // now, as at the end of a transaction here.
    void committedElsewhere() { stampPending(); }

private:
    static int authorize(void* self, int action, const char* first, const char* second, const char*, const char*);
    static int transactionEnds(void* self);
    static void transactionRolledBack(void* self);
    void written(const QString& key);
    void stampPending();

    sqlite3* m_db = nullptr;
    quint64 m_openedAt = 0;
    QHash<QString, quint64> m_writtenAt; // "table.column", or "table" for rows inserted or deleted
    QSet<QString> m_pending;             // written in the transaction still open
    QSet<QString>* m_collecting = nullptr;
};
