#include "platform/PrinterList.h"

namespace platform {

PrinterList PrinterList::fromLpstat(const QByteArray& output)
{
    static const QString defaultLine = QStringLiteral("system default destination: ");
    PrinterList printers;
    for (const QByteArray& bytes : output.split('\n')) {
        const QString line = QString::fromLocal8Bit(bytes).trimmed();
        if (line.startsWith(defaultLine))
            printers.defaultName = line.mid(defaultLine.size());
        // A printer's name has no spaces: a line with one says something else, such as that
        // there is no default.
        else if (!line.isEmpty() && !line.contains(u' '))
            printers.names << line;
    }
    return printers;
}

} // namespace platform
