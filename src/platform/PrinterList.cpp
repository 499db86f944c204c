#include "platform/PrinterList.h"

namespace platform {

namespace {

// The reason the print server gives for a printer it cannot reach.
const QString Unreachable = QStringLiteral("The printer may not exist or is unavailable at this time.");

// The instance's printer: the queue whose state the print system reports.
QString queueOf(const QString& name)
{
    return name.section(u'/', 0, 0);
}

} // namespace

std::optional<PrinterList> PrinterList::fromLpstat(const QByteArray& output)
{
    static const QString defaultLine = QStringLiteral("system default destination: ");
    static const QString printerLine = QStringLiteral("printer ");
    PrinterList printers;
    QHash<QString, State> queues;
    QString reported; // the queue whose state line came last, whose reasons follow it
    bool saidWhetherRunning = false;
    for (const QByteArray& bytes : output.split('\n')) {
        const QString raw = QString::fromLocal8Bit(bytes);
        const QString line = raw.trimmed();
        if (raw.startsWith(u'\t')) {
            if (line == Unreachable && !reported.isEmpty() && !queues.contains(reported))
                queues.insert(reported, State::NotAnswering);
            continue;
        }
        reported.clear();
        if (line == QLatin1String("scheduler is running")) {
            saidWhetherRunning = true;
        } else if (line == QLatin1String("scheduler is not running")) {
            saidWhetherRunning = true;
            printers.serverRunning = false;
        } else if (line.startsWith(defaultLine)) {
            printers.defaultName = line.mid(defaultLine.size());
        } else if (line.startsWith(printerLine)) {
            const QString queue = line.mid(printerLine.size()).section(u' ', 0, 0);
            if (line.section(u' ', 2, 2) == QLatin1String("disabled"))
                queues.insert(queue, State::Stopped);
            else
                reported = queue;
        } else if (line.section(u' ', 1, 3) == QLatin1String("not accepting requests")) {
            queues.insert(line.section(u' ', 0, 0), State::NotAccepting);
        } else if (!line.isEmpty() && !line.contains(u' ')) {
            // A printer's name has no spaces: a line with one says something else, such as that
            // there is no default.
            printers.names << line;
        }
    }
    if (!saidWhetherRunning)
        return std::nullopt;
    for (const QString& name : printers.names) {
        if (queues.contains(queueOf(name)))
            printers.states.insert(name, queues.value(queueOf(name)));
    }
    return printers;
}

} // namespace platform
