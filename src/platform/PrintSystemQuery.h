#pragma once

#include "platform/PrintSystemClient.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>

namespace platform {

// What the print system's client said to one question.
struct PrintSystemAnswer {
    bool clientFound = true; // a machine without the client has no print system to print on
    int exitCode = 0;
    QByteArray output;
    QString errors; // what the client printed on its error channel, trimmed
};

// One question to the print system, asked through its client in a child process that the query
// owns, and answered on the query's thread with what the client said; or word that the print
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

signals:
    // The client ended by itself, or could not be started for want of it.
    void answered(const platform::PrintSystemAnswer& answer);
    // The patience ran out first, or the client crashed; a later answer is still handed over.
    void unanswered();

private:
    void clientFinished(int exitCode, QProcess::ExitStatus status);

    QProcess m_client;
    QTimer m_patience;
};

} // namespace platform
