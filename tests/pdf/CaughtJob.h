#pragma once

#include "PrivatePrintServer.h"

#include <QString>

class ScriptedDialogs;

// Checks that a job a printer of the tests' print server caught is the printout as the
// application wrote it: its pages `copies` times over, each on a sheet of its own size, with its
// words, and in colour where the printout has colour.
void expectJobIsThePrintout(const QString& job, const QString& printout, int copies = 1);

// The tests' print server with one printer, "Consultorio", its default, that keeps each job.
class CatchingDefaultPrinter {
public:
    CatchingDefaultPrinter();

    // Empty once the printer is there, else why not.
    QString errorString() const { return m_server.errorString(); }

    // Waits for the next job, which must be `printout` as written, and for the user to be told
    // that the print system took it; the message is then cleared.
    void expectNextJobIs(const QString& printout, ScriptedDialogs& dialogs);

private:
    PrivatePrintServer m_server;
    int m_jobsSeen = 0;
};
