#include "BackgroundWork.h"
#include "SignedInTest.h"

#include "app/App.h"
#include "app/Login.h"
#include "database/QelDatabase.h"
#include "mainwindow/Panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <cstdlib>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include <csignal>
#include <unistd.h>
#include <functional>

namespace {

// The practice's key as the user sets it: Base64 of 15 bytes.
const QByteArray KeySetting = QByteArrayLiteral("c2Vzc2lvbi1lbmQta2V5");

// A program of the X tools, run to its end; its standard output.
QString run(const QString& program, const QStringList& arguments, const QString& display, int timeoutMs = 20'000)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << " did not finish";
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// A private X server for one run of the application, on a display number it picks itself.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        // A display of its own, as a desktop's: signals meant for the tests' process group never
        // reach it.
        m_server.setChildProcessModifier([] { ::setpgid(0, 0); });
        // Without -noreset the server starts over whenever its last client leaves, as every
        // look through xdotool does, and refuses the connections that come meanwhile.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (m_server.waitForStarted() && QTest::qWaitFor([this] { return m_server.canReadLine(); }, 20'000))
            m_name = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
    }
    ~PrivateDisplay() { end(); }
    const QString& name() const { return m_name; }
    // How the server stands, for a test that found no window on it.
    QString state()
    {
        return QStringLiteral("X server %1, said: %2")
            .arg(m_server.state() == QProcess::Running ? QStringLiteral("running")
                                                       : QStringLiteral("ended (%1)").arg(m_server.exitCode()),
                 QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed());
    }
    void end()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10'000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

private:
    QProcess m_server;
    QString m_name;
};

// Sends `number` to the application only: a process that has ended has no id, and a signal for
// id 0 would go to the whole process group of the tests.
void sendToApplication(QProcess& application, int number)
{
    const qint64 id = application.processId();
    ASSERT_GT(id, 0) << "the application has ended";
    ::kill(pid_t(id), number);
}

constexpr int FrameSlack = 4;

// The application's windows seen from outside, through xdotool.
class OutsideWindow {
public:
    OutsideWindow(const QString& display, qint64 pid)
        : m_display(display)
        , m_pid(pid)
    {
    }

    // The visible window of the application whose width is `width`, give or take the pixel or
    // two by which a window fitted to its screen differs between this platform and the display;
    // empty when none came.
    QString waitFor(int width)
    {
        QString found;
        const bool shown = QTest::qWaitFor(
            [&] {
                const QStringList ids = run(QStringLiteral("xdotool"),
                                            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                             QString::number(m_pid), QStringLiteral("--name"), QStringLiteral("Sanvora Solstra")},
                                            m_display)
                                            .split(u'\n', Qt::SkipEmptyParts);
                for (const QString& id : ids) {
                    if (std::abs(widthOf(id) - width) <= FrameSlack)
                        found = id;
                }
                return !found.isEmpty();
            },
            30'000);
        return shown ? found : QString();
    }
    void focus(const QString& window) { xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}); }
    void click(const QString& window, QPoint at)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window, QString::number(at.x()),
                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}); }
    void key(const QString& name) { xdotool({QStringLiteral("key"), name}); }

private:
    int widthOf(const QString& window)
    {
        const QString shell = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window},
                                  m_display);
        for (const QString& line : shell.split(u'\n')) {
            if (line.startsWith(QLatin1String("WIDTH=")))
                return line.mid(6).toInt();
        }
        return 0;
    }
    void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments, m_display); }

    QString m_display;
    qint64 m_pid;
};

// The application as the user starts it, in a home of its own and on a private display: the
// tests sign in, type through its window and end it from outside, then read the practice file.
class SessionEndTest : public SignedInTest {
protected:
    QString applicationHome() const { return QDir(homePath()).filePath(QStringLiteral("user")); }

    void startApplication(const QString& display)
    {
        QProcessEnvironment environment;
        const QString home = applicationHome();
        for (const char* folder : {"", ".config", ".local/share", ".cache", "tmp"})
            QDir().mkpath(QDir(home).filePath(QLatin1String(folder)));
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("TMPDIR"), QDir(home).filePath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
        environment.insert(QStringLiteral("SANVORA_DB_KEY"), QString::fromLatin1(KeySetting));
        application.setProcessEnvironment(environment);
        application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        application.start(QStringLiteral(SOLSTRA_BINARY), {});
        ASSERT_TRUE(application.waitForStarted());
    }

    // Signs in with the default account, opens the account page and types `text` after the
    // physician's registration numbers, without storing it.
    void typeIntoTheAccountPage(PrivateDisplay& privateDisplay, const QString& text)
    {
        const QString display = privateDisplay.name();
        OutsideWindow outside(display, application.processId());
        const QString login = outside.waitFor(loginWidth());
        ASSERT_FALSE(login.isEmpty()) << "the sign-in window never showed; application "
                                      << (application.state() == QProcess::Running ? "running" : "ended") << "; "
                                      << privateDisplay.state().toStdString();
        outside.focus(login);
        outside.type(QStringLiteral("admin"));
        outside.key(QStringLiteral("Tab"));
        outside.type(QStringLiteral("admin"));
        outside.key(QStringLiteral("Return"));
        // Laid out here as it is shown there: fitted to the same screen.
        panel().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
        const QString main = outside.waitFor(panel().width());
        ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
        outside.focus(main);
        outside.click(main, accountItem());
        outside.click(main, registrationField());
        outside.key(QStringLiteral("End"));
        outside.type(text);
    }

    // Where the toolbar's "Cuenta" and the account page's registration field stand in the main
    // window, as this process lays out the same window.
    QPoint accountItem()
    {
        QToolBar* toolbar = panel().toolbar();
        QWidget* item = toolbar->widgetForAction(panel().findChild<QAction*>(QStringLiteral("Cuenta")));
        return item->mapTo(&panel(), item->rect().center());
    }
    QPoint registrationField()
    {
        panel().Menu_Action(QStringLiteral("Cuenta"));
        auto* field = find<QLineEdit>(QStringLiteral("medico_cedulas"));
        return field->mapTo(&panel(), field->rect().center());
    }
    static int loginWidth();

    // The physician's registration numbers as the practice file holds them.
    QString storedRegistration()
    {
        QelDatabase practice;
        QString failure;
        const QString folder = QDir(applicationHome()).filePath(QStringLiteral("Documents/Sanvora"));
        if (!practice.SQLite(folder, QByteArray::fromBase64(KeySetting), {}, &failure))
            return QStringLiteral("unreadable: ") + failure;
        std::optional<RecordSet> profile = practice.BuscarMedico(QStringLiteral("1"));
        return profile && !profile->AfterLastRow() ? profile->Text(QStringLiteral("med_cedula")) : QString();
    }

    void waitForTheEnd()
    {
        if (!application.waitForFinished(20'000)) {
            ADD_FAILURE() << "the application did not end";
            application.kill();
            application.waitForFinished();
        }
    }

    QProcess application;
};
BACKGROUND_WORK_SUITE(SessionEndTest);

int SessionEndTest::loginWidth()
{
    Login window(app().QelDB, [](const SignedInUser&) {});
    window.show();
    return window.width();
}

TEST_F(SessionEndTest, TerminationSignalsAndTheLossOfTheDisplayStoreWhatWasTyped)
{
    const struct {
        const char* name;
        std::function<void(QProcess&, PrivateDisplay&)> end;
        int exitCode;
    } ways[] = {
        {"SIGTERM", [](QProcess& process, PrivateDisplay&) { sendToApplication(process, SIGTERM); }, 0},
        {"SIGHUP", [](QProcess& process, PrivateDisplay&) { sendToApplication(process, SIGHUP); }, 0},
        {"SIGINT", [](QProcess& process, PrivateDisplay&) { sendToApplication(process, SIGINT); }, 0},
        {"the X server gone", [](QProcess&, PrivateDisplay& display) { display.end(); }, 1},
    };
    QString expected;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        PrivateDisplay display;
        ASSERT_FALSE(display.name().isEmpty()) << "no private X server";
        startApplication(display.name());
        const QString typed = QStringLiteral(" %1").arg(QString::fromLatin1(way.name).left(6).toUpper());
        typeIntoTheAccountPage(display, typed);
        if (HasFatalFailure()) {
            application.kill();
            application.waitForFinished();
            return;
        }
        // The key the practice was opened with is nowhere in the process's environment.
        QFile environ(QStringLiteral("/proc/%1/environ").arg(application.processId()));
        ASSERT_TRUE(environ.open(QIODevice::ReadOnly));
        EXPECT_FALSE(environ.readAll().contains(KeySetting));

        way.end(application, display);
        waitForTheEnd();
        EXPECT_EQ(application.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(application.exitCode(), way.exitCode);
        expected += typed;
        EXPECT_EQ(storedRegistration(), expected);
    }
}

} // namespace
