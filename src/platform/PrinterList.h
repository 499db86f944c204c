#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The printers the print system offers, the one it prints on unless told otherwise, and what keeps
// a printer from printing now.
struct PrinterList {
    enum class State {
        Ready,
        Stopped,      // its queue is stopped: jobs wait until someone starts it again
        NotAccepting, // its queue refuses new jobs
        NotAnswering  // the print server cannot reach it: jobs wait until it answers
    };

    bool serverRunning = true;
    QStringList names;
    QString defaultName; // empty when the print system names none
    QHash<QString, State> states; // the printers not Ready

    State stateOf(const QString& name) const { return states.value(name, State::Ready); }

    // What the print system's client printed for PrintSystemClient::printers(), in English; none
    // when that is no answer of the print server's, which always begins by saying whether it runs:
    // "scheduler is not running" alone for a stopped server; else "scheduler is running", the line
    // "system default destination: NAME" (or one that says there is none), one printer a line, as
    // NAME or NAME/INSTANCE; then a line for each printer's state ("printer NAME is idle.  enabled
    // since …", "printer NAME disabled since …", each followed by its reasons indented by a tab)
    // and for whether it takes jobs ("NAME accepting requests since …", "NAME not accepting
    // requests since …").
    static std::optional<PrinterList> fromLpstat(const QByteArray& output);
};

} // namespace platform
