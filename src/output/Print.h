#pragma once

#include "platform/PrintChoice.h"

#include <QString>

namespace Printing {

// Hands a finished PDF to the print system as it stands, on the paper of its first page: after the
// print dialog when showDialog, else to the default printer. "Failed to read the PDF." when the
// file is missing, locked or no PDF; a cancelled dialog prints nothing and says nothing. The print
// system is asked while the window goes on; the user is then told whether it took the job (its id)
// or why nothing printed, with the place of a copy of the PDF that no later printout replaces.
void print(const QString& file, bool showDialog);
// The same, on the printer already chosen.
void print(const QString& file, const platform::PrintChoice& choice);

// What DocumentFrame::close hands its finished file to: print, unless another function was put
// in its place (a benchmark times the printouts without a printer). Gives back the one replaced.
using PrintFunction = void (*)(const QString& file, bool showDialog);
PrintFunction installPrintFunction(PrintFunction function);
PrintFunction printFunction();

} // namespace Printing
