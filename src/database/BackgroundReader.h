#pragma once

#include "database/QueryRows.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class ReadConnection;

// Runs statements on a ReadConnection of its own, on a thread of its own, one at a time, and
// hands their rows back on the thread that made it. The connection opens with the key on
// first use and stays open until the reader is destroyed.
//
// Each request names its client: a client's newer request replaces its request still waiting
// and interrupts its request running, so a client only ever waits for its latest statement.
class BackgroundReader : public QObject {
    Q_OBJECT
public:
    BackgroundReader(const QString& path, const QByteArray& key, QObject* parent = nullptr);
    // Interrupts the statement running and waits for the thread to end; nothing is delivered.
    ~BackgroundReader() override;

    // `shape`, when given, runs on the reading thread over rows that were read.
    void read(quintptr client, quint64 ticket, const QString& sql, const QVariantList& values, const Shape& shape = {});
    // Drops the client's waiting request and interrupts its running one.
    void forget(quintptr client);

signals:
    // The rows of the request `ticket`; interrupted requests deliver nothing.
    void delivered(quint64 ticket, const QueryRows& rows);

private:
    struct Request {
        quintptr client = 0;
        quint64 ticket = 0;
        QString sql;
        QVariantList values;
        Shape shape;
    };

    void work();
    void dropRequestsOf(quintptr client); // with m_mutex held

    const QString m_path;
    QByteArray m_key; // kept only until the connection is open
    std::unique_ptr<ReadConnection> m_connection; // used only on the reading thread

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_waiting;
    quintptr m_runningClient = 0; // 0 when no statement runs
    ReadConnection* m_interruptible = nullptr; // the connection while a statement runs
    bool m_stopping = false;
    std::thread m_thread;
};
