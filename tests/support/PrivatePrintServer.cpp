/*
 * Runs a private cupsd for print tests and adds printers whose devices are local sockets. The
 * constructor makes the folder; start writes the settings, launches cupsd on a socket in that
 * folder, points CUPS_SERVER at it and waits until lpstat gets an answer. Printers are then
 * managed with the CUPS command-line tools through run, which leaves the reason for a failure in
 * m_error. A catching printer's jobs arrive through Qt's event loop and are saved as files listed
 * in m_caught. The destructor stops the server and puts CUPS_SERVER back.
 */
#include "PrivatePrintServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ftw.h>

namespace {

const QString GenericPdfDriver = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
constexpr int CommandPatience = 20'000;

// A loopback socket on a port of its own; -1 when none can be had.
int loopbackSocket(quint16* port)
{
    // Port 0, left by the zeroed address, lets the system choose a free port, which getsockname
    // then reads back. SOCK_CLOEXEC keeps the socket out of the programs started later, which
    // could otherwise hold the port open.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return socket;
}

// nftw hands its callback no data of the caller's, so the ids travel in these variables; start
// sets them before the walk.
uid_t printSystemUser = 0;
gid_t printSystemGroup = 0;

int handToPrintSystem(const char* path, const struct stat*, int, FTW*)
{
    return ::chown(path, printSystemUser, printSystemGroup);
}

} // namespace

PrivatePrintServer::PrivatePrintServer()
    // Not under the test's private temporary folder: the server's filters run as the print
    // system's own user when the tests run as root, and must reach the server's folders.
    : m_folder(QStringLiteral("/tmp/solstra-print-XXXXXX"))
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("No folder for the print server: %1").arg(m_folder.errorString());
        return;
    }
    // Kept before start overwrites it. An unset variable is told apart from an empty one, so that
    // the destructor can unset it again.
    m_savedServer = qEnvironmentVariableIsSet("CUPS_SERVER") ? std::optional(qgetenv("CUPS_SERVER")) : std::nullopt;
    start();
}

PrivatePrintServer::~PrivatePrintServer()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        // A stopped process does not act on SIGTERM until it is continued, so a frozen server
        // would sit out the five seconds and be killed.
        thaw();
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    for (const int socket : m_heldSockets)
        ::close(socket);
    if (m_savedServer)
        qputenv("CUPS_SERVER", *m_savedServer);
    else
        qunsetenv("CUPS_SERVER");
}

bool PrivatePrintServer::start()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"),
                                                                                   QStringLiteral("/sbin")});
    if (cupsd.isEmpty() || !QFile::exists(GenericPdfDriver)) {
        m_error = QStringLiteral("The print system is not installed (cups, cups-filters): no cupsd or %1")
                      .arg(GenericPdfDriver);
        return false;
    }
    const QDir root(m_folder.path());
    for (const char* folder : {"conf", "spool", "cache", "state", "tmp", "log"})
        root.mkpath(QString::fromLatin1(folder));
    // A socket of its own in its own folder: a port chosen free could be taken by another test's
    // server before this one listens on it.
    m_socket = root.filePath(QStringLiteral("cups.sock"));
    const bool asRoot = ::geteuid() == 0;
    QFile configuration(root.filePath(QStringLiteral("conf/cupsd.conf")));
    QFile files(root.filePath(QStringLiteral("conf/cups-files.conf")));
    const QByteArray everyoneMayDoAll = "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                        "  </Limit>\n</Policy>\n";
    // Folders, logs and the user go into cups-files.conf, the socket and the access rules into
    // cupsd.conf, since cupsd takes each of these directives from its own file.
    QByteArray folders;
    for (const auto& [directive, folder] : {std::pair{"ServerRoot", "conf"}, {"RequestRoot", "spool"},
                                            {"CacheDir", "cache"}, {"StateDir", "state"}, {"TempDir", "tmp"}})
        folders += QByteArray(directive) + ' ' + QFile::encodeName(root.filePath(QString::fromLatin1(folder))) + '\n';
    for (const char* log : {"AccessLog", "ErrorLog", "PageLog"})
        folders += QByteArray(log) + ' ' + QFile::encodeName(root.filePath(QStringLiteral("log/")
                                                                             + QString::fromLatin1(log))) + '\n';
    if (!configuration.open(QIODevice::WriteOnly)
        || configuration.write("Listen " + QFile::encodeName(m_socket)
                               + "\nDefaultAuthType None\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                               + everyoneMayDoAll)
               < 0
        || !files.open(QIODevice::WriteOnly)
        || files.write(folders + "Sandboxing relaxed\n" + (asRoot ? "User lp\nGroup lp\n" : "")) < 0) {
        m_error = QStringLiteral("The print server's settings cannot be written in %1").arg(root.path());
        return false;
    }
    // Closing writes out what QFile still buffers, which cupsd must find when it starts.
    configuration.close();
    files.close();
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    // As root, the whole tree goes to lp, the user named in the settings. The walk comes after
    // both files are written, so that it hands them over as well.
    if (asRoot) {
        const passwd* printSystem = ::getpwnam("lp");
        if (!printSystem) {
            m_error = QStringLiteral("This machine has no user lp for the print server's filters");
            return false;
        }
        printSystemUser = printSystem->pw_uid;
        printSystemGroup = printSystem->pw_gid;
        ::nftw(QFile::encodeName(root.path()).constData(), handToPrintSystem, 16, FTW_PHYS);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_cupsd.setProcessEnvironment(environment);
    m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes takes its print server with it. As a real server, it is in a process
    // group of its own: signals meant for the tests' group never reach it (a hangup would make it
    // reload its settings and forget the printers it has not yet written down).
    m_cupsd.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    // -f keeps cupsd in the foreground, as the very process that QProcess started; otherwise it
    // would fork away, and the id kept below would not be the server's.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), configuration.fileName(), QStringLiteral("-s"),
                          files.fileName()});
    if (!m_cupsd.waitForStarted()) {
        m_error = QStringLiteral("cupsd does not start: %1").arg(m_cupsd.errorString());
        return false;
    }
    m_cupsdPid = m_cupsd.processId();
    // Set before the first lpstat, because run copies the environment at each call and the client
    // finds the server through this variable.
    qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
    const bool answers = QTest::qWaitFor(
        [this] {
            QByteArray said;
            return m_cupsd.state() == QProcess::Running && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &said)
                   && said.startsWith("scheduler is running");
        },
        CommandPatience);
    if (!answers) {
        m_error = QStringLiteral("The print server does not answer on %1").arg(m_socket);
        return false;
    }
    // Attempts made before the server was ready may have left their messages here.
    m_error.clear();
    return true;
}

bool PrivatePrintServer::run(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess client;
    client.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // start matches lpstat's answer as English text, so the client must not translate it.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return environment;
    }());
    client.start(program, arguments);
    const bool ended = client.waitForFinished(CommandPatience);
    // Filled on failure as well, with whatever the program printed until then.
    if (output)
        *output = client.readAllStandardOutput();
    if (ended && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0)
        return true;
    m_error = QStringLiteral("%1 %2: %3").arg(program, arguments.join(u' '),
                                             ended ? QString::fromLocal8Bit(client.readAllStandardError())
                                                   : QStringLiteral("no answer"));
    if (!ended) {
        client.kill();
        client.waitForFinished();
    }
    return false;
}

bool PrivatePrintServer::addPrinter(const QString& name, Device device)
{
    quint16 port = 0;
    switch (device) {
    case Device::Catching: {
        auto catcher = std::make_unique<QTcpServer>();
        if (!catcher->listen(QHostAddress::LocalHost)) {
            m_error = catcher->errorString();
            return false;
        }
        port = catcher->serverPort();
        // This pointer stays good after the move into m_catchers below, because moving a
        // unique_ptr leaves the object where it is.
        QTcpServer* listening = catcher.get();
        // These handlers run while events are processed, as waitForCaughtJobs does; a blocking
        // wait in the test's thread leaves the connection pending.
        QObject::connect(listening, &QTcpServer::newConnection, listening, [this, listening] {
            while (QTcpSocket* connection = listening->nextPendingConnection()) {
                // Both handlers share these bytes. An optional without a value means that the job
                // has been kept, so a later signal on the same connection adds nothing and keeps
                // nothing twice.
                auto received = std::make_shared<std::optional<QByteArray>>(QByteArray());
                QObject::connect(connection, &QTcpSocket::readyRead, connection, [connection, received] {
                    if (*received)
                        **received += connection->readAll();
                });
                // The device's end of the job: the printer then closes, which ends the job's backend.
                QObject::connect(connection, &QTcpSocket::readChannelFinished, connection,
                                 [this, connection, received] {
                                     if (!*received)
                                         return;
                                     keepCaughtJob(**received + connection->readAll());
                                     received->reset();
                                     connection->disconnectFromHost();
                                     connection->deleteLater();
                                 });
            }
        });
        m_catchers.push_back(std::move(catcher));
        break;
    }
    case Device::Unreachable: {
        // Bound and never listening: connections are refused, and no other test takes the port.
        const int socket = loopbackSocket(&port);
        if (socket < 0) {
            m_error = QStringLiteral("No port for an unreachable printer");
            return false;
        }
        m_heldSockets.push_back(socket);
        break;
    }
    case Device::Silent: {
        // Listening without ever accepting: the system completes a few connections by itself, so a
        // print job's backend can connect, but nobody reads what it sends or answers.
        const int socket = loopbackSocket(&port);
        if (socket < 0 || ::listen(socket, 8) != 0) {
            m_error = QStringLiteral("No port for a silent printer");
            return false;
        }
        m_heldSockets.push_back(socket);
        break;
    }
    }
    // After -p, -E enables the printer and lets it take jobs; placed before -p it would ask for
    // encryption instead.
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                           QStringLiteral("socket://127.0.0.1:%1").arg(port), QStringLiteral("-P"),
                                           GenericPdfDriver});
}

bool PrivatePrintServer::setDefault(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool PrivatePrintServer::rejectJobs(const QString& name)
{
    return run(QStringLiteral("cupsreject"), {name});
}

// The queue still takes jobs and keeps them waiting, where rejectJobs turns new ones away.
bool PrivatePrintServer::stopPrinter(const QString& name)
{
    return run(QStringLiteral("cupsdisable"), {name});
}

// SIGSTOP leaves the process and its socket in place, so clients find the server but get no answer
// until thaw.
bool PrivatePrintServer::freeze()
{
    if (m_cupsdPid <= 0 || ::kill(pid_t(m_cupsdPid), SIGSTOP) != 0)
        return false;
    // Stopped once the process says so: until then it may still answer.
    QFile status(QStringLiteral("/proc/%1/stat").arg(m_cupsdPid));
    return QTest::qWaitFor(
        [&status] {
            // Opened anew at each try to read the current state. For a line such as "812 (cupsd) T
            // 1", the text after the last parenthesis, once trimmed, begins with T.
            status.close();
            // The state follows the command's closing parenthesis.
            return status.open(QIODevice::ReadOnly) && status.readAll().split(')').last().trimmed().startsWith('T');
        },
        CommandPatience);
}

void PrivatePrintServer::thaw()
{
    if (m_cupsdPid > 0)
        ::kill(pid_t(m_cupsdPid), SIGCONT);
}

// CUPS_SERVER still names the socket afterwards, so clients look for the server that has gone and
// not for the machine's own.
void PrivatePrintServer::shutDown()
{
    thaw();
    m_cupsd.terminate();
    m_cupsd.waitForFinished(5000);
}

// The count is of all jobs caught since the server was made, not of those that arrive during the
// call.
bool PrivatePrintServer::waitForCaughtJobs(int count, int milliseconds) const
{
    return QTest::qWaitFor([this, count] { return m_caught.size() >= count; }, milliseconds);
}

// Empty when no job is queued, and also when lpstat fails before it prints anything; m_error then
// has the reason.
QString PrivatePrintServer::queuedJobs()
{
    QByteArray listed;
    run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &listed);
    return QString::fromUtf8(listed).trimmed();
}

// The generic PDF driver wraps the PDF in the printer's job language: the PDF is what lies
// between its header and its last end-of-file mark.
void PrivatePrintServer::keepCaughtJob(const QByteArray& received)
{
    const qsizetype start = received.indexOf("%PDF-");
    const qsizetype end = received.lastIndexOf("%%EOF");
    // The 5 takes in the end mark itself: with start 120 and end 1000, 885 bytes are kept. Data
    // without both marks in that order is kept whole.
    const QByteArray pdf = start >= 0 && end > start ? received.mid(start, end + 5 - start) : received;
    // Numbered after the jobs already listed, so the first is caught-1.pdf; a job joins the list
    // once all its bytes are accepted for writing.
    QFile job(QDir(m_folder.path()).filePath(QStringLiteral("caught-%1.pdf").arg(m_caught.size() + 1)));
    if (job.open(QIODevice::WriteOnly) && job.write(pdf) == pdf.size())
        m_caught << job.fileName();
}
