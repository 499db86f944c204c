// Times closing the main window, from the close to the end of the process, with a practice open
// on the patients page and a name typed there. The session runs as the application does (start-up,
// the sign-in window, the main window) in a child process with a home of its own; the parent
// reads when each step ended and reports where the time went:
//   close      the window's close (the page stored, the practice closed)
//   loop       from the close until the event loop ended
//   teardown   from there until main's end (the application object destroyed)
//   exit       from there until the process ended (statics, threads, libraries)
// Usage: solstra_close_to_exit [runs]  (QT_QPA_PLATFORM=offscreen, or under xvfb-run)
#include "app/App.h"
#include "app/Login.h"
#include "app/StartUp.h"
#include "mainwindow/Panel.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum Step { CloseAsked, Closed, LoopEnded, MainEnded, Steps };

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void mark(int pipe, Step step)
{
    const qint64 stamp[2] = {step, nowNs()};
    if (write(pipe, stamp, sizeof stamp) != sizeof stamp)
        _exit(3);
}

// The session of the child: signs in, types a name on the patients page, closes the window.
int session(int pipe, char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    {
        App application(argc, argv);
        if (!StartUp::run(application))
            return 1;
        QPointer<Login> login = new Login(application.QelDB, [&login, pipe](const SignedInUser&) {
            auto* panel = new Panel;
            panel->show();
            if (login)
                login->close();
            QTimer::singleShot(1500, panel, [panel, pipe] {
                if (auto* surname = panel->findChild<QLineEdit*>(QStringLiteral("papellidos")))
                    surname->setText(QStringLiteral("Tecleado al cerrar"));
                mark(pipe, CloseAsked);
                panel->close();
                mark(pipe, Closed);
            });
        });
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
        QTimer::singleShot(0, login, [&login] {
            login->findChild<QLineEdit*>(QStringLiteral("usuario"))->setText(QStringLiteral("admin"));
            login->findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("admin"));
            login->findChild<QPushButton*>(QStringLiteral("iniciar"))->click();
        });
        application.exec();
        mark(pipe, LoopEnded);
    }
    mark(pipe, MainEnded);
    return 0;
}

double ms(qint64 from, qint64 to)
{
    return double(to - from) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    std::printf("%-4s %10s %10s %10s %10s %12s\n", "run", "close_ms", "loop_ms", "teardown_ms", "exit_ms", "total_ms");
    for (int run = 1; run <= runs; ++run) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return 2;
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            _exit(session(ends[1], argv[0]));
        }
        close(ends[1]);
        std::vector<qint64> at(Steps, 0);
        qint64 stamp[2];
        while (read(ends[0], stamp, sizeof stamp) == sizeof stamp) {
            if (stamp[0] >= 0 && stamp[0] < Steps)
                at[stamp[0]] = stamp[1];
        }
        int status = 0;
        waitpid(child, &status, 0);
        const qint64 ended = nowNs();
        close(ends[0]);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at[CloseAsked] == 0) {
            std::printf("%-4d the session failed (status %d)\n", run, status);
            continue;
        }
        std::printf("%-4d %10.1f %10.1f %10.1f %10.1f %12.1f\n", run, ms(at[CloseAsked], at[Closed]),
                    ms(at[Closed], at[LoopEnded]), ms(at[LoopEnded], at[MainEnded]), ms(at[MainEnded], ended),
                    ms(at[CloseAsked], ended));
    }
    return 0;
}
