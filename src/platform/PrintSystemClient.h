#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// One question for the print system, as a run of its command-line client.
struct PrintSystemCommand {
    QString program;
    QStringList arguments;
};

// A finished PDF for a printer, as the print system is to print it.
struct PrintSubmission {
    QString printer;
    int copies = 1;
    QString media; // the paper, in the print system's names (see mediaFor)
    QString file;

    // The paper for pages of this size in points: the print system's name of a standard size
    // ("Letter", "A4", "Legal"…), else a custom size in points; portrait either way, which a
    // landscape page is turned onto.
    static QString mediaFor(double width, double height);
    // The job's id in what the client printed for submit(): "request id is NAME-3 (1 file(s))";
    // empty when it names none.
    static QString jobIdIn(const QByteArray& output);
};

// The print system's command-line client (CUPS's lpstat and lp). The print system answers over
// its server's connection, and a busy or unreachable server makes it take seconds or never
// answer: asked in a child process, the question can be given up at any time, which a call into
// the print system's library on a thread of ours could not.
struct PrintSystemClient {
    QString lpstat = QStringLiteral("lpstat");
    QString lp = QStringLiteral("lp");

    // Whether the print server runs, the default printer, every printer and their states (see
    // PrinterList::fromLpstat).
    PrintSystemCommand printers() const;
    // Hands the PDF to the print system as it stands, which prints it on the paper asked for.
    PrintSystemCommand submit(const PrintSubmission& submission) const;
};

} // namespace platform
