#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The printers the print system offers, and the one it prints on unless told otherwise.
struct PrinterList {
    QStringList names;
    QString defaultName; // empty when the print system names none
};

// Where the printers are asked. The print system answers over its server's connection: a busy or
// unreachable server makes it take seconds or never return, so it is asked off the window's thread.
using PrinterListSource = std::function<PrinterList()>;

// The print system's own printers.
PrinterList systemPrinters();

} // namespace platform
