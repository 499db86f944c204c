#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// One question for the print system, as a run of its command-line client.
struct PrintSystemCommand {
    QString program;
    QStringList arguments;
};

// The print system's command-line client (CUPS's lpstat and lpoptions). The print system answers
// over its server's connection, and a busy or unreachable server makes it take seconds or never
// answer: asked in a child process, the question can be given up at any time, which a call into
// the print system's library on a thread of ours could not.
struct PrintSystemClient {
    QString lpstat = QStringLiteral("lpstat");
    QString lpoptions = QStringLiteral("lpoptions");

    // Whether the print server runs, the default printer, every printer and their states (see
    // PrinterList::fromLpstat).
    PrintSystemCommand printers() const;
    // The printer's settings, which the print system reads for it as it does when a printer is made.
    PrintSystemCommand printerSettings(const QString& printer) const;
};

} // namespace platform
