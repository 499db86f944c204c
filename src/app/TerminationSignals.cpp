/*
 * Carries a process signal out of its handler into the event loop through a pipe. The constructor
 * opens the pipe, watches its reading end and only then installs the handler; a byte the handler
 * writes wakes readPipe(), which emits the number. The pipe belongs to the process, so one
 * instance may live at a time.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends: written by the handler, read by the event loop. One application, one pipe.
int s_pipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int signalNumber)
{
    // write() may change errno, which the interrupted code may be about to look at.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: this one may be lost.
    [[maybe_unused]] const ssize_t written = write(s_pipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    Q_ASSERT_X(s_pipe[0] < 0, "TerminationSignals", "one instance per process");
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the loop in
    // readPipe() ends once it is empty.
    if (pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("The termination signals cannot be handled: no pipe (%s)", strerror(errno));
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : Handled)
        sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // The default actions return before the pipe closes, so that no handler writes to a closed
    // end.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signalNumber : Handled)
        sigaction(signalNumber, &standard, nullptr);
    for (int& end : s_pipe) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

void TerminationSignals::readPipe()
{
    unsigned char number = 0;
    while (read(s_pipe[0], &number, 1) == 1)
        emit received(number);
}
