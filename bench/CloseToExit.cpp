// Times closing the main window, from the close to the end of the process, with the benchmarks'
// practice (50,000 patients, 250,000 notes) open on the notes of a patient with 500 of them, and a
// text typed into the note shown. The session runs as the application does (start-up,
// the sign-in window, the main window) in a child process with a home of its own; the parent
// reads when each step ended and reports where the time went:
//   close      the window's close (the page stored, the practice closed)
//   loop       from the close until the event loop ended
//   teardown   from there until main's end (the application object destroyed)
//   exit       from there until the process ended (statics, threads, libraries)
// Usage: solstra_close_to_exit [runs]  (QT_QPA_PLATFORM=offscreen, or under xvfb-run)
#include "BenchApplication.h"
#include "BenchPractice.h"
#include "app/App.h"
#include "app/Login.h"
#include "app/StartUp.h"
#include "database/KeyedFile.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <optional>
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
            // The notes of patient 1 (500 of them), a note chosen, a text typed into it, closed.
            QTimer::singleShot(1000, panel, [panel, pipe] {
                Variables::mCurrentPacienteID = QStringLiteral("1");
                panel->subNavigation().go(PageIndex::Pacientes, PageIndex::Notas);
                QTimer::singleShot(1500, panel, [panel, pipe] {
                    if (auto* note = panel->findChild<QPlainTextEdit*>(QStringLiteral("ne_nota_medica")))
                        note->insertPlainText(QStringLiteral("Tecleado al cerrar. "));
                    mark(pipe, CloseAsked);
                    panel->close();
                    mark(pipe, Closed);
                });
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

// Runs one session in a child process; its steps' stamps, or none when it failed.
std::optional<std::vector<qint64>> timedSession(char* program)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        _exit(session(ends[1], program));
    }
    close(ends[1]);
    std::vector<qint64> at(Steps + 1, 0);
    qint64 stamp[2];
    while (read(ends[0], stamp, sizeof stamp) == sizeof stamp) {
        if (stamp[0] >= 0 && stamp[0] < Steps)
            at[stamp[0]] = stamp[1];
    }
    int status = 0;
    waitpid(child, &status, 0);
    at[Steps] = nowNs();
    close(ends[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at[CloseAsked] == 0)
        return std::nullopt;
    return at;
}

// The practice the first session made, filled with the benchmarks' patients and notes.
bool fillPractice(const QString& home)
{
    QDirIterator files(home, {QStringLiteral("Solstra2.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return false;
    QString error;
    sqlite3* db = KeyedFile::open(files.next(), BenchApplication::key(), KeyedFile::Mode::OpenExisting, &error);
    if (!db)
        return false;
    fillPatientsAndNotes(db);
    sqlite3_close_v2(db);
    return true;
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
    qputenv("SANVORA_DB_KEY", BenchApplication::key().toBase64());
    if (!timedSession(argv[0]) || !fillPractice(home.path())) {
        std::printf("the practice could not be made\n");
        return 1;
    }
    std::printf("%-4s %10s %10s %12s %10s %10s\n", "run", "close_ms", "loop_ms", "teardown_ms", "exit_ms", "total_ms");
    for (int run = 1; run <= runs; ++run) {
        const std::optional<std::vector<qint64>> at = timedSession(argv[0]);
        if (!at) {
            std::printf("%-4d the session failed\n", run);
            continue;
        }
        const std::vector<qint64>& step = *at;
        std::printf("%-4d %10.1f %10.1f %12.1f %10.1f %10.1f\n", run, ms(step[CloseAsked], step[Closed]),
                    ms(step[Closed], step[LoopEnded]), ms(step[LoopEnded], step[MainEnded]), ms(step[MainEnded], step[Steps]),
                    ms(step[CloseAsked], step[Steps]));
    }
    return 0;
}
