#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

// A print server of the test's own: CUPS's cupsd with its own folders and logs, listening on a
// socket in its own folder, never the machine's, with CUPS_SERVER pointing at it while it lives. Its printers
// take PDF (the generic PDF driver) and print over AppSocket to a device the test makes:
//   Catching     a listener of the test that keeps each job it receives as a PDF file;
//   Unreachable  a port where nothing listens, as a printer that is off;
//   Silent       a port that takes the connection and never reads nor answers.
// A printer may then be made to refuse jobs or be stopped, and the server frozen or shut down.
class PrivatePrintServer {
public:
    enum class Device { Catching, Unreachable, Silent };

    PrivatePrintServer();
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Empty once the server answers; else why it does not.
    QString errorString() const { return m_error; }

    // Each is false, with errorString() saying why, when the print system refused it.
    bool addPrinter(const QString& name, Device device);
    bool setDefault(const QString& name);
    bool rejectJobs(const QString& name);
    bool stopPrinter(const QString& name);

    // The server stops answering (SIGSTOP), as one that hangs; thaw() lets it go on. False when
    // it could not be stopped.
    [[nodiscard]] bool freeze();
    void thaw();
    // The server ends: its clients then say that it is not running.
    void shutDown();

    // The PDFs the catching printers received, in the order they came, once whole.
    QStringList caughtJobs() const { return m_caught; }
    bool waitForCaughtJobs(int count, int milliseconds = 20'000) const;

    // The jobs the server still holds, as `lpstat -o` lists them.
    QString queuedJobs();

private:
    bool start();
    bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
    void keepCaughtJob(const QByteArray& received);

    QTemporaryDir m_folder;
    QString m_error;
    QProcess m_cupsd;
    qint64 m_cupsdPid = 0;
    QString m_socket;
    std::optional<QByteArray> m_savedServer;
    std::vector<std::unique_ptr<QTcpServer>> m_catchers;
    std::vector<int> m_heldSockets; // of the unreachable and the silent printers
    QStringList m_caught;
};
