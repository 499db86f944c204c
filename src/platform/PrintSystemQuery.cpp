#include "platform/PrintSystemQuery.h"

#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>

namespace platform {

namespace {

// The client's lines are read as its English: in the user's language the line naming the default
// printer would not be recognised.
void start(QProcess& client, const PrintSystemCommand& command)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    client.setProcessEnvironment(environment);
    client.setStandardInputFile(QProcess::nullDevice());
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Not even an application that is killed leaves its question running.
    client.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    client.start(command.program, command.arguments);
}

void end(QProcess& client)
{
    client.disconnect();
    if (client.state() == QProcess::NotRunning)
        return;
    client.kill();
    client.waitForFinished();
}

} // namespace

PrintSystemQuery::PrintSystemQuery(const PrintSystemCommand& command, std::chrono::milliseconds patience,
                                   QObject* parent)
    : QObject(parent)
{
    m_patience.setSingleShot(true);
    connect(&m_patience, &QTimer::timeout, this, &PrintSystemQuery::unanswered);
    connect(&m_client, &QProcess::finished, this,
            [this](int, QProcess::ExitStatus status) { clientFinished(status); });
    // Queued: a client that cannot start may say so before start() returns, before anyone listens.
    connect(
        &m_client, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            m_patience.stop();
            emit answered({});
        },
        Qt::QueuedConnection);
    m_patience.start(patience);
    start(m_client, command);
}

PrintSystemQuery::~PrintSystemQuery()
{
    end(m_client);
}

void PrintSystemQuery::clientFinished(QProcess::ExitStatus status)
{
    const bool saidUnanswered = !m_patience.isActive();
    m_patience.stop();
    if (status == QProcess::NormalExit)
        emit answered(m_client.readAllStandardOutput());
    else if (!saidUnanswered) // the client crashed: no answer is coming
        emit unanswered();
}

std::optional<QByteArray> PrintSystemQuery::answerBy(const PrintSystemCommand& command, QDeadlineTimer deadline)
{
    QProcess client;
    start(client, command);
    const bool started = client.waitForStarted(int(deadline.remainingTime()));
    if (!started && client.error() == QProcess::FailedToStart)
        return QByteArray();
    if (started && client.waitForFinished(int(deadline.remainingTime())) && client.exitStatus() == QProcess::NormalExit)
        return client.readAllStandardOutput();
    end(client);
    return std::nullopt;
}

} // namespace platform
