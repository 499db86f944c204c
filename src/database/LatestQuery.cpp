/*
 * Answers each run() by the cheapest route that serves: rows kept from before, a short read on the
 * window's connection, or the background reader. Rows read by either of the last two pass through
 * report(), which renews the kept copy and emits finished(). A ticket ties a background answer to
 * the run() that asked for it, and zero means none is awaited.
 */
#include "database/LatestQuery.h"

#include "database/BackgroundReader.h"
#include "database/QelDatabase.h"
#include "database/ReleasedElsewhere.h"

namespace {

quint64 nextTicket()
{
    // One counter serves all LatestQuery objects, because a reader's delivered signal reaches each
    // object connected to it and equal tickets would mix up their rows. Counting from 1 keeps 0
    // free.
    static quint64 last = 0;
    return ++last;
}

} // namespace

LatestQuery::LatestQuery(QelDatabase& database, QObject* parent, Start start)
    : QObject(parent)
    , m_database(database)
    , m_start(start)
{
}

LatestQuery::~LatestQuery()
{
    cancel();
}

void LatestQuery::setKeepsRows(bool keeps)
{
    m_keepsRows = keeps;
    m_kept = {};
}

void LatestQuery::run(const QString& sql, const QVariantList& values, const Shape& shape)
{
    cancel();
    if (m_keepsRows) {
        if (keptStillHolds(sql, values)) {
            emit finished(m_kept.rows);
            return;
        }
        // The clock and the data version are taken before the read. A write that lands during it
        // then makes the kept rows stale, where taking them afterwards would hide that write.
        m_reading = {sql, values, m_database.columnWrites().now(), dataVersion(), {}, true};
    }
    // Past-budget statements are remembered by their SQL text without the values, so a slow search
    // for one word sends the next word's search straight to the reader.
    if (m_start == Start::WithinWindowBudget && !m_pastBudget.contains(sql)) {
        QueryRows quick = m_database.selectWithin(sql, values, WindowBudget);
        // Only an interrupted read moves on to the reader; a database error is reported at once,
        // since reading again elsewhere would not serve.
        if (quick.outcome != QueryRows::Outcome::Interrupted) {
            if (quick.read() && shape)
                shape(quick);
            report(quick);
            return;
        }
        m_pastBudget.insert(sql);
    }
    BackgroundReader* reader = m_database.backgroundReader();
    // The link is made once per reader, not once per run(), or a single delivery would call the
    // slot several times.
    if (reader != m_reader) {
        disconnect(m_fromReader);
        m_reader = reader;
        if (reader) {
            m_fromReader = connect(reader, &BackgroundReader::delivered, this, &LatestQuery::delivered);
            connect(reader, &QObject::destroyed, this, &LatestQuery::readerClosed);
        }
    }
    if (!reader) { // the database closed meanwhile
        QueryRows closed;
        closed.outcome = QueryRows::Outcome::Failed;
        closed.errorMessage = m_database.ErrorMessage();
        emit finished(closed);
        return;
    }
    m_ticket = nextTicket();
    m_readingOffWindow = sql;
    // The object's address names it to the reader; cancel() uses the same number to have its
    // statement forgotten.
    reader->read(reinterpret_cast<quintptr>(this), m_ticket, sql, values, shape);
}

void LatestQuery::cancel()
{
    if (m_ticket != 0 && m_reader)
        m_reader->forget(reinterpret_cast<quintptr>(this));
    m_ticket = 0;
}

void LatestQuery::delivered(quint64 ticket, const QueryRows& rows)
{
    // Rows already on their way when cancel() ran arrive here too: the ticket is then 0, or a
    // newer one, and they match neither.
    if (ticket != m_ticket)
        return; // a statement replaced since
    m_ticket = 0;
    if (rows.took < WindowBudget)
        m_pastBudget.remove(m_readingOffWindow);
    report(rows);
}

void LatestQuery::report(const QueryRows& rows)
{
    // A failed read empties the kept copy: the Kept{} put in place is not valid, so the failure
    // stored in it is not reported again as rows.
    if (m_keepsRows) {
        // The list replaced may be held by nothing else any more.
        releaseElsewhere(std::exchange(m_kept, rows.read() ? std::exchange(m_reading, {}) : Kept{}));
        m_kept.rows = rows;
    }
    emit finished(rows);
}

bool LatestQuery::keptStillHolds(const QString& sql, const QVariantList& values)
{
    if (!m_kept.valid || m_kept.sql != sql || m_kept.values != values)
        return false;
    // Two checks are needed because SQLite's data_version does not move for commits made on the
    // connection that asks: the column clock covers the window's own writes, the version those of
    // others.
    ColumnWrites& writes = m_database.columnWrites();
    auto columns = m_columnsRead.find(sql);
    if (columns == m_columnsRead.end())
        columns = m_columnsRead.insert(sql, writes.columnsRead(sql));
    // A statement whose columns are unknown is read again every time.
    if (columns->isEmpty() || writes.writtenSince(m_kept.readAt, *columns))
        return false;
    const QString version = dataVersion();
    return !version.isEmpty() && version == m_kept.dataVersion;
}

// Changes whenever another connection (another process too) commits to the file.
QString LatestQuery::dataVersion()
{
    const QueryRows version = m_database.selectWithin(QStringLiteral("PRAGMA data_version"), {}, WindowBudget);
    // A failed or interrupted read gives an empty version, which keptStillHolds() takes as
    // changed.
    return version.read() && !version.rows.isEmpty() ? version.rows.first().value(0) : QString();
}

void LatestQuery::readerClosed()
{
    m_ticket = 0; // the database closed: nothing is left to show its rows in
}
