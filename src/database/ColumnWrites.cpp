/*
 * Records when tables and columns were last written, so that a result read earlier can be
 * recognised as out of date. SQLite's authorizer reports what a statement touches while it is
 * being prepared, and the commit and rollback hooks stamp those entries again when the transaction
 * ends. Stamps come from one counter shared by all instances.
 */
#include "database/ColumnWrites.h"

#include <atomic>
#include <sqlcipher/sqlite3.h>

namespace {

std::atomic<quint64> writeClock{0};

quint64 tick()
{
    return ++writeClock;
}

QString lower(const char* name)
{
    return QString::fromUtf8(name ? name : "").toLower();
}

} // namespace

// The hooks keep a raw pointer to this object, so it must stay at its address while they can be
// called.
void ColumnWrites::watch(sqlite3* db)
{
    m_db = db;
    m_openedAt = tick();
    m_writtenAt.clear();
    m_pending.clear();
    sqlite3_set_authorizer(db, &ColumnWrites::authorize, this);
    sqlite3_commit_hook(db, &ColumnWrites::transactionEnds, this);
    sqlite3_rollback_hook(db, &ColumnWrites::transactionRolledBack, this);
}

quint64 ColumnWrites::now() const
{
    return writeClock;
}

QSet<QString> ColumnWrites::columnsRead(const QString& sql)
{
    QSet<QString> columns;
    if (!m_db)
        return columns;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // Preparing is enough to make the authorizer report the columns; the statement is never
    // stepped.
    m_collecting = &columns;
    const int result = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr);
    m_collecting = nullptr;
    sqlite3_finalize(statement);
    if (result != SQLITE_OK)
        columns.clear();
    return columns;
}

bool ColumnWrites::writtenSince(quint64 stamp, const QSet<QString>& columns) const
{
    // Writes from before the watch began are unknown, so such a stamp counts as outdated.
    if (stamp < m_openedAt)
        return true;
    for (const QString& column : columns) {
        // An update is recorded as "table.column", an insertion or deletion as "table" alone, so
        // both are looked up.
        if (m_writtenAt.value(column) > stamp || m_writtenAt.value(column.section(QLatin1Char('.'), 0, 0)) > stamp)
            return true;
    }
    return false;
}

int ColumnWrites::authorize(void* self, int action, const char* first, const char* second, const char*, const char*)
{
    auto* writes = static_cast<ColumnWrites*>(self);
    switch (action) {
    case SQLITE_READ:
        if (writes->m_collecting)
            writes->m_collecting->insert(lower(first) + QLatin1Char('.') + lower(second));
        break;
    case SQLITE_INSERT:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
        writes->written(lower(first));
        break;
    case SQLITE_UPDATE:
        writes->written(lower(first) + QLatin1Char('.') + lower(second));
        break;
    case SQLITE_ALTER_TABLE:
        // For ALTER TABLE the first argument is the database and the second the table.
        writes->written(lower(second));
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

int ColumnWrites::transactionEnds(void* self)
{
    static_cast<ColumnWrites*>(self)->stampPending();
    return 0; // the commit goes ahead
}

void ColumnWrites::transactionRolledBack(void* self)
{
    static_cast<ColumnWrites*>(self)->stampPending();
}

void ColumnWrites::written(const QString& key)
{
    m_pending.insert(key);
    m_writtenAt.insert(key, tick());
}

void ColumnWrites::stampPending()
{
    if (m_pending.isEmpty())
        return;
    // Stamped again because a read made during the transaction has a later stamp than the write
    // but may not match the final state. This holds for a rollback too, which takes back values
    // already read.
    const quint64 stamp = tick();
    for (const QString& key : std::as_const(m_pending))
        m_writtenAt.insert(key, stamp);
    m_pending.clear();
}
