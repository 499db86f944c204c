#pragma once

#include "platform/PrintSystemClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The print system's client as scripts in a folder of the test. Each program waits until the test
// lets it answer, as for a print server that is busy or silent, and notes its process, so that a
// test sees whether it still runs.
class FakePrintClient {
public:
    enum class Program { Lpstat, Lp };

    explicit FakePrintClient(const QString& folder);

    platform::PrintSystemClient client() const;
    // Lets the program print `output` and end, now or as soon as it is started.
    void answer(Program program, const QByteArray& output);
    bool started(Program program) const;
    // Started, and not yet ended.
    bool running(Program program) const;

    // What lpstat prints for these printers.
    static QByteArray lpstatOutput(const QStringList& names, const QString& defaultName);
    // What a print server's lpstat prints for PrintSystemClient::printers() with a printer of each
    // state: "Apagada" that the server cannot reach, "Consultorio" ready and the default (with an
    // instance "Consultorio/duplex"), "Detenida" stopped, "Rechaza" refusing jobs.
    static QByteArray lpstatOfEveryState();

private:
    QString path(Program program, const QString& suffix = {}) const;

    QString m_folder;
};
