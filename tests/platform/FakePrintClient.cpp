/*
 * Puts shell scripts in the place of lpstat and lp, so that a test decides when each one answers.
 * The constructor writes both scripts, and client() hands out their paths. Once started, a script
 * writes its process id to a .pid file, then polls every 0.01 seconds for an .answer file and
 * prints it. Test and scripts share only these files: started() and running() read the first,
 * answer() creates the second. Both stay in the folder, so a program started again answers at once
 * with the last output.
 */
#include "FakePrintClient.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <csignal>

FakePrintClient::FakePrintClient(const QString& folder)
    : m_folder(folder)
{
    // Checked with EXPECT because googletest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    for (const Program program : {Program::Lpstat, Program::Lp}) {
        QFile script(path(program));
        // The exec turns the shell into cat under the same process id, so the noted number stays
        // valid until the output is printed.
        const bool written = script.open(QIODevice::WriteOnly)
                             && script.write(QStringLiteral("#!/bin/sh\n"
                                                            "echo $$ > '%1'\n"
                                                            "while [ ! -e '%2' ]; do sleep 0.01; done\n"
                                                            "exec cat '%2'\n")
                                                 .arg(path(program, QStringLiteral(".pid")),
                                                      path(program, QStringLiteral(".answer")))
                                                 .toUtf8())
                                    > 0;
        // Closing flushes the text and must come before any start: Linux refuses to execute a file
        // still open for writing.
        script.close();
        EXPECT_TRUE(written && script.setPermissions(QFile::ReadOwner | QFile::ExeOwner)) << script.fileName().toStdString();
    }
}

platform::PrintSystemClient FakePrintClient::client() const
{
    return {path(Program::Lpstat), path(Program::Lp)};
}

void FakePrintClient::answer(Program program, const QByteArray& output)
{
    // Whole at once: the program may be reading it already.
    QSaveFile answer(path(program, QStringLiteral(".answer")));
    // Empty output passes too, as 0 bytes written equals size 0; the script tests only that the
    // file exists, so it ends having printed nothing.
    EXPECT_TRUE(answer.open(QIODevice::WriteOnly) && answer.write(output) == output.size() && answer.commit());
}

bool FakePrintClient::started(Program program) const
{
    // Stays true after the program has ended, since the .pid file is not removed.
    return QFile::exists(path(program, QStringLiteral(".pid")));
}

bool FakePrintClient::running(Program program) const
{
    QFile noted(path(program, QStringLiteral(".pid")));
    if (!noted.open(QIODevice::ReadOnly))
        return false;
    const pid_t process = noted.readAll().trimmed().toInt();
    // Signal 0 delivers nothing and only asks whether the process exists. The shell creates the
    // .pid file before filling it, so an early read gives 0, which kill() would take as the
    // caller's own process group.
    return process > 0 && ::kill(process, 0) == 0;
}

QByteArray FakePrintClient::lpstatOutput(const QStringList& names, const QString& defaultName)
{
    QString output = QStringLiteral("scheduler is running\n")
                     + (defaultName.isEmpty() ? QStringLiteral("no system default destination\n")
                                              : QStringLiteral("system default destination: %1\n").arg(defaultName));
    for (const QString& name : names)
        output += name + u'\n';
    return output.toUtf8();
}

QByteArray FakePrintClient::lpstatOfEveryState()
{
    // Each state shows in a different place: Apagada is enabled and accepting, and only its
    // indented line tells that it is unavailable; Consultorio/duplex appears in the list of names
    // alone.
    return "scheduler is running\n"
           "system default destination: Consultorio\n"
           "Apagada\nConsultorio\nConsultorio/duplex\nDetenida\nRechaza\n"
           "printer Apagada now printing Apagada-3.  enabled since Sat Dec 19 18:38:12 2026\n"
           "\tThe printer may not exist or is unavailable at this time.\n"
           "printer Consultorio is idle.  enabled since Sat Dec 19 18:38:04 2026\n"
           "printer Detenida disabled since Sat Dec 19 18:38:04 2026 -\n"
           "\tPaused\n"
           "printer Rechaza is idle.  enabled since Sat Dec 19 18:38:04 2026\n"
           "\tRejecting Jobs\n"
           "Apagada accepting requests since Sat Dec 19 18:38:04 2026\n"
           "Consultorio accepting requests since Sat Dec 19 18:38:04 2026\n"
           "Detenida accepting requests since Sat Dec 19 18:38:04 2026\n"
           "Rechaza not accepting requests since Sat Dec 19 18:38:04 2026 -\n"
           "\tRejecting Jobs\n";
}

QString FakePrintClient::path(Program program, const QString& suffix) const
{
    return QDir(m_folder).filePath((program == Program::Lpstat ? QStringLiteral("lpstat") : QStringLiteral("lp"))
                                   + suffix);
}
