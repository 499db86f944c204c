/*
 * Runs a printer source on a detached thread and carries its answer back to the query's thread as
 * a queued call. The two share only the mailbox: the destructor clears its query pointer under the
 * mutex, so the thread either posts to a living query or drops the answer. The waiting variant
 * spins a local event loop that ends with the answer or the timeout.
 */
#include "platform/PrinterQuery.h"

#include "widgets/BusyCursor.h"

#include <QEventLoop>

#include <mutex>
#include <thread>

namespace platform {

// Shared by the query and its asking thread: the thread hands its answer over only while the
// query still wants it.
struct PrinterQuery::Mailbox {
    std::mutex mutex;
    PrinterQuery* query = nullptr;
};

PrinterQuery::PrinterQuery(const PrinterListSource& source, std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent)
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->query = this;
    m_patience.setSingleShot(true);
    connect(&m_patience, &QTimer::timeout, this, &PrinterQuery::unanswered);
    m_patience.start(patience);
    std::thread([source, mailbox = m_mailbox] {
        const PrinterList printers = source();
        const std::lock_guard lock(mailbox->mutex);
        // Posting under the lock keeps the query from being destroyed between the test and the
        // post; Qt discards a call still queued when its receiver dies.
        if (PrinterQuery* query = mailbox->query)
            QMetaObject::invokeMethod(query, [query, printers] { query->deliver(printers); }, Qt::QueuedConnection);
    }).detach();
}

PrinterQuery::~PrinterQuery()
{
    const std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->query = nullptr;
}

void PrinterQuery::deliver(const PrinterList& printers)
{
    m_patience.stop();
    emit answered(printers);
}

std::optional<PrinterList> PrinterQuery::awaited(const PrinterListSource& source, std::chrono::milliseconds patience)
{
    const BusyCursor busy;
    std::optional<PrinterList> answer;
    QEventLoop loop;
    PrinterQuery query(source, patience);
    // Connecting only now misses nothing: the timeout and the queued answer both need this
    // thread's event loop, which does not run before exec().
    connect(&query, &PrinterQuery::answered, &loop, [&](const PrinterList& printers) {
        answer = printers;
        loop.quit();
    });
    connect(&query, &PrinterQuery::unanswered, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

} // namespace platform
