#pragma once

#include "platform/PrintSystemClient.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <optional>

namespace platform {

// One question to the print system, asked through its client in a child process that the query
// owns, and answered on the query's thread with what the client printed; or word that the print
// system did not answer within the patience given. Destroying the query ends the client at once,
// whatever the print server is doing, so no question outlives what asked it, nor the application.
class PrintSystemQuery : public QObject {
    Q_OBJECT
public:
    // A print server on this machine or the network answers in well under a second.
    static constexpr std::chrono::milliseconds Patience{10'000};

    explicit PrintSystemQuery(const PrintSystemCommand& command, std::chrono::milliseconds patience = Patience,
                              QObject* parent = nullptr);
    ~PrintSystemQuery() override;

    // What the client printed, waited for on this thread without running its events; none when the
    // print system did not answer by the deadline, and the client is ended then.
    static std::optional<QByteArray> answerBy(const PrintSystemCommand& command, QDeadlineTimer deadline);

signals:
    // What the client printed. A machine without the client has no print system to print on: that
    // answers at once, with nothing printed.
    void answered(const QByteArray& output);
    // The patience ran out first; a later answer is still handed over.
    void unanswered();

private:
    void clientFinished(QProcess::ExitStatus status);

    QProcess m_client;
    QTimer m_patience;
};

} // namespace platform
