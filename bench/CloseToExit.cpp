// Times closing the main window, from the close to the end of the process, with a practice open
// on the patients page and a name typed there; with "camera", right after a camera's photo
// (8000 × 6000) was chosen with "Insertar foto", so that it is still being encoded and stored.
// The session runs as the application does (start-up, the sign-in window, the main window) in a
// child process with a home of its own; the parent reads when each step ended and reports where
// the time went:
//   hidden     from the close until the window went from the screen
//   close      the window's close (the page stored, pictures on their way stored, the practice closed)
//   loop       from the close until the event loop ended
//   teardown   from there until main's end (the application object destroyed)
//   exit       from there until the process ended (statics, threads, libraries)
// With "camera" it also prints the floor: the bare encode of that photo at the quality stored.
// Usage: solstra_close_to_exit [runs] [camera]  (QT_QPA_PLATFORM=offscreen, or under xvfb-run)
#include "CameraPicture.h"
#include "app/PictureDecoder.h"
#include "app/App.h"
#include "app/Login.h"
#include "app/StartUp.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "widgets/RecordList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QAction>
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

enum Step { CloseAsked, Hidden, Closed, LoopEnded, MainEnded, Steps };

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

// Chooses `file` for every file chooser; messages go to the standard error.
class ChoosingDialogs final : public platform::Dialogs {
public:
    explicit ChoosingDialogs(QString file) : m_file(std::move(file)) {}
    void MsgBox(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    Answer confirm(const Confirmation&) override { return Answer::Action; }
    QString openFile(const FileChoice&) override { return m_file; }
    QString saveFile(const FileChoice&) override { return QString(); }
    std::optional<platform::PrintChoice> printDialog() override { return std::nullopt; }

private:
    QString m_file;
};

// Marks the moment the window goes from the screen.
class HideWatch final : public QObject {
public:
    explicit HideWatch(int pipe) : m_pipe(pipe) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            mark(m_pipe, Hidden);
        return QObject::eventFilter(watched, event);
    }

private:
    int m_pipe;
};

// Puts a patient on the patients page and chooses the camera's photo for them.
void insertCameraPhoto(App& application, Panel* panel, const QString& photo)
{
    application.QelDB.SQLExecute(
        QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) VALUES (1, 'Banco', 'Camara')"));
    platform::installDialogs(std::make_unique<ChoosingDialogs>(photo));
    if (auto* all = panel->findChild<QAction*>(QStringLiteral("Pacientes")))
        all->trigger();
    if (auto* list = panel->findChild<RecordList*>(QStringLiteral("ListboxPacientes")); list && list->rowCount() > 0)
        list->selectRow(0);
    if (auto* insert = panel->findChild<QPushButton*>(QStringLiteral("PushButton22")))
        insert->click();
}

// The session of the child: signs in, types a name on the patients page (or chooses the camera
// photo `photo` there), closes the window.
int session(int pipe, char* program, const QString& photo)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    {
        App application(argc, argv);
        if (!StartUp::run(application))
            return 1;
        QPointer<Login> login = new Login(application.QelDB, [&login, pipe, photo](const SignedInUser&) {
            auto* panel = new Panel;
            panel->installEventFilter(new HideWatch(pipe));
            panel->show();
            if (login)
                login->close();
            QTimer::singleShot(1500, panel, [panel, pipe, photo] {
                if (!photo.isEmpty())
                    insertCameraPhoto(app(), panel, photo);
                else if (auto* surname = panel->findChild<QLineEdit*>(QStringLiteral("papellidos")))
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

// The floor of the camera run: the photo decoded whole and encoded at the quality stored.
void printEncodeFloor(const QString& photo)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(photo);
    file.open(QIODevice::ReadOnly);
    const QByteArray stored = PictureDecoder::encodeJpeg(PictureDecoder::jpegWithin(file.readAll(), QSize(8000, 6000)), 100);
    std::printf("bare encode of the photo: %.1f ms (%.1f MB)\n", double(clock.nsecsElapsed()) / 1e6, double(stored.size()) / 1e6);
}

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const bool camera = argc > 2 && QByteArray(argv[2]) == "camera";
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    const QString photo = camera ? cameraFile() : QString();
    if (camera)
        printEncodeFloor(photo);
    std::printf("%-4s %10s %10s %10s %10s %10s %12s\n", "run", "hidden_ms", "close_ms", "loop_ms", "teardown_ms", "exit_ms",
                "total_ms");
    for (int run = 1; run <= runs; ++run) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return 2;
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            _exit(session(ends[1], argv[0], photo));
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
        std::printf("%-4d %10.1f %10.1f %10.1f %10.1f %10.1f %12.1f\n", run, ms(at[CloseAsked], at[Hidden]), ms(at[CloseAsked], at[Closed]),
                    ms(at[Closed], at[LoopEnded]), ms(at[LoopEnded], at[MainEnded]), ms(at[MainEnded], ended),
                    ms(at[CloseAsked], ended));
    }
    return 0;
}
