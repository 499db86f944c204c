#pragma once

#include <QString>

namespace Printing {

// Puts a finished PDF on paper: after the print dialog when showDialog, else on the default
// printer, each page drawn at its crop box from the sheet's top-left corner without scaling, one
// sheet per page. "Failed to read the PDF." when the file is missing, locked or no PDF; a cancelled
// dialog prints nothing and says nothing; no printer to print on, or one that cannot start, prints
// nothing and says so, with the place of the PDF.
void print(const QString& file, bool showDialog);

// What DocumentFrame::close hands its finished file to: print, unless another function was put
// in its place (a benchmark times the printouts without a printer). Gives back the one replaced.
using PrintFunction = void (*)(const QString& file, bool showDialog);
PrintFunction installPrintFunction(PrintFunction function);
PrintFunction printFunction();

} // namespace Printing
