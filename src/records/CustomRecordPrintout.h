#pragma once

#include "platform/pdf/TextRuns.h"

#include <QList>
#include <QString>
#include <QStringList>

// The custom record of a patient as "HC0001.pdf": the title, the patient header and the saved
// answers of the six record menus in menu order, under the menus' titles. Stored answers are
// printed as they stand; a long record continues on further pages, each headed by the patient's
// name and the day printed.
namespace CustomRecordPrintout {

// The document's text as runs, for the patient and the six menu titles.
QList<pdf::TextRun> text(const QString& patientId, const QStringList& titles);

// Writes the file into the private temporary folder and prints it, after the print dialog when
// `showPrintDialog`.
void print(const QString& patientId, const QStringList& titles, bool showPrintDialog);

} // namespace CustomRecordPrintout
