#pragma once

#include "platform/PrinterList.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace platform {

// Asks a printer source on a thread of its own and hands its answer back on the thread that made
// the query, or says that it did not come within the patience given. The query never waits for the
// source: one that never returns keeps only its own thread, and an answer that comes after the
// query is gone is dropped.
class PrinterQuery : public QObject {
    Q_OBJECT
public:
    // A print server on this machine or the network answers in well under a second.
    static constexpr std::chrono::milliseconds Patience{10'000};

    explicit PrinterQuery(const PrinterListSource& source, std::chrono::milliseconds patience = Patience,
                          QObject* parent = nullptr);
    ~PrinterQuery() override;

    // The printers, waited for under the wait cursor while the windows go on painting and the
    // user's input waits; none when the source did not answer within the patience.
    static std::optional<PrinterList> awaited(const PrinterListSource& source,
                                              std::chrono::milliseconds patience = Patience);

signals:
    void answered(const platform::PrinterList& printers);
    // The patience ran out first; a later answer is still handed over.
    void unanswered();

private:
    struct Mailbox;

    void deliver(const PrinterList& printers);

    std::shared_ptr<Mailbox> m_mailbox;
    QTimer m_patience;
};

} // namespace platform
