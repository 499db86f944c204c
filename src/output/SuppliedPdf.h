#pragma once

#include <QString>

// The PDF files a practice supplies for its printouts and the application never writes: the page
// templates of the data folder and the prescription form. A missing one is said once, before
// anything is printed, in the user's words: which file, where it belongs and what prints without
// it. The PDF engine's errors stay for files that are there and still fail.
namespace SuppliedPdf {

// Whether the page template `file` is there; when it is not, the user reads that the page prints
// without it.
bool pageTemplateFound(const QString& file);

// Whether the prescription form `file` is there; when it is not, the user reads that nothing
// prints.
bool formFound(const QString& file);

} // namespace SuppliedPdf
