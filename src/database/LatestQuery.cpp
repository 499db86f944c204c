#include "database/LatestQuery.h"

#include "database/BackgroundReader.h"
#include "database/QelDatabase.h"

namespace {

quint64 nextTicket()
{
    static quint64 last = 0;
    return ++last;
}

} // namespace

LatestQuery::LatestQuery(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database)
{
}

LatestQuery::~LatestQuery()
{
    cancel();
}

void LatestQuery::run(const QString& sql, const QVariantList& values, const Shape& shape)
{
    cancel();
    QueryRows quick = m_database.selectWithin(sql, values, WindowBudget);
    if (quick.outcome != QueryRows::Outcome::Interrupted) {
        if (quick.read() && shape)
            shape(quick);
        emit finished(quick);
        return;
    }
    BackgroundReader* reader = m_database.backgroundReader();
    if (reader != m_reader) {
        disconnect(m_fromReader);
        m_reader = reader;
        if (reader) {
            m_fromReader = connect(reader, &BackgroundReader::delivered, this, &LatestQuery::delivered);
            connect(reader, &QObject::destroyed, this, &LatestQuery::readerClosed);
        }
    }
    if (!reader) { // the database closed meanwhile
        quick.outcome = QueryRows::Outcome::Failed;
        emit finished(quick);
        return;
    }
    m_ticket = nextTicket();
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
    if (ticket != m_ticket)
        return; // a statement replaced since
    m_ticket = 0;
    emit finished(rows);
}

void LatestQuery::readerClosed()
{
    m_ticket = 0; // the database closed: nothing is left to show its rows in
}
