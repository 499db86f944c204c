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
    // Not even an application that is killed leaves its question running.
    client.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    client.start(command.program, command.arguments);
}

} // namespace

PrintSystemQuery::PrintSystemQuery(const PrintSystemCommand& command, std::chrono::milliseconds patience,
                                   QObject* parent)
    : QObject(parent)
{
    m_patience.setSingleShot(true);
    connect(&m_patience, &QTimer::timeout, this, &PrintSystemQuery::unanswered);
    connect(&m_client, &QProcess::finished, this, &PrintSystemQuery::clientFinished);
    // Queued: a client that cannot start may say so before start() returns, before anyone listens.
    connect(
        &m_client, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            m_patience.stop();
            PrintSystemAnswer missing;
            missing.clientFound = false;
            emit answered(missing);
        },
        Qt::QueuedConnection);
    m_patience.start(patience);
    start(m_client, command);
}

PrintSystemQuery::~PrintSystemQuery()
{
    m_client.disconnect();
    if (m_client.state() == QProcess::NotRunning)
        return;
    m_client.kill();
    m_client.waitForFinished();
}

void PrintSystemQuery::clientFinished(int exitCode, QProcess::ExitStatus status)
{
    const bool saidUnanswered = !m_patience.isActive();
    m_patience.stop();
    if (status == QProcess::NormalExit)
        emit answered({true, exitCode, m_client.readAllStandardOutput(),
                       QString::fromUtf8(m_client.readAllStandardError()).trimmed()});
    else if (!saidUnanswered) // the client crashed: no answer is coming
        emit unanswered();
}

} // namespace platform
