/*
 * Queues read requests for one thread, which opens the connection when a request first needs it,
 * runs the statements in turn and posts the rows back to the owner's thread. read() and forget()
 * alter the queue under m_mutex. Under the same mutex work() takes the front request and, just for
 * the time a statement runs, publishes its client and the connection, so that another thread can
 * interrupt it. An interrupted request ends without a delivery.
 */
#include "database/BackgroundReader.h"

#include "database/ReadConnection.h"

BackgroundReader::BackgroundReader(const QString& path, const QByteArray& key, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_key(key)
    , m_thread([this] { work(); })
{
}

BackgroundReader::~BackgroundReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
        if (m_interruptible)
            m_interruptible->interrupt();
    }
    m_wake.notify_one();
    m_thread.join();
}

void BackgroundReader::read(quintptr client, quint64 ticket, const QString& sql, const QVariantList& values,
                            const Shape& shape)
{
    {
        const std::lock_guard lock(m_mutex);
        dropRequestsOf(client);
        m_waiting.push_back({client, ticket, sql, values, shape});
    }
    m_wake.notify_one();
}

void BackgroundReader::forget(quintptr client)
{
    const std::lock_guard lock(m_mutex);
    dropRequestsOf(client);
}

void BackgroundReader::dropRequestsOf(quintptr client)
{
    // A waiting request can simply be erased; a running one has left the queue and needs the
    // interrupt. Another client's statement is left alone.
    std::erase_if(m_waiting, [client](const Request& request) { return request.client == client; });
    if (m_runningClient == client && m_interruptible)
        m_interruptible->interrupt();
}

void BackgroundReader::work()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            request = std::move(m_waiting.front());
            m_waiting.pop_front();
        }

        QueryRows rows;
        if (!m_connection) {
            QString error;
            m_connection = ReadConnection::open(m_path, m_key, &error);
            if (m_connection) {
                // Only a successful open drops the key: after a failure the next request tries
                // again with it.
                m_key.fill('\0');
                m_key.clear();
            } else {
                rows.outcome = QueryRows::Outcome::Failed;
                rows.errorMessage = error;
            }
        }
        if (m_connection) {
            {
                const std::lock_guard lock(m_mutex);
                // While the connection was opening, the destructor found nothing to interrupt:
                // without this second look the statement would still run and hold up join().
                if (m_stopping)
                    return;
                m_runningClient = request.client;
                m_interruptible = m_connection.get();
            }
            rows = m_connection->read(request.sql, request.values);
            const std::lock_guard lock(m_mutex);
            m_runningClient = 0;
            m_interruptible = nullptr;
        }
        if (rows.outcome == QueryRows::Outcome::Interrupted)
            continue; // a newer request replaced it, or the reader is closing
        // The lock is already released here, so a slow shape holds up neither read() nor forget().
        if (rows.read() && request.shape)
            request.shape(rows);
        const quint64 ticket = request.ticket;
        // Posted to this object: Qt drops the call when the reader is gone before it runs.
        QMetaObject::invokeMethod(
            this, [this, ticket, rows = std::move(rows)] { emit delivered(ticket, rows); }, Qt::QueuedConnection);
    }
}
