#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The printers the print system offers, and the one it prints on unless told otherwise.
struct PrinterList {
    QStringList names;
    QString defaultName; // empty when the print system names none

    // What the print system's client printed for PrintSystemClient::printers(), in English: the line
    // "system default destination: NAME" (or one that says there is none), then one printer a line,
    // as NAME or NAME/INSTANCE, the names Qt gives the printers.
    static PrinterList fromLpstat(const QByteArray& output);
};

} // namespace platform
