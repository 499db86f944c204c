#pragma once

#include "platform/PrinterList.h"

#include <QString>

namespace platform {

// Where a printout is to print, and how many times.
struct PrintChoice {
    QString printer;
    int copies = 1;
    // What kept the printer from printing when it was chosen, for the user to be told with the job.
    PrinterList::State state = PrinterList::State::Ready;
};

} // namespace platform
