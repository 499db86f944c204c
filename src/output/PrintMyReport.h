#pragma once

#include <QString>
#include <QStringList>

class RecordSet;

namespace Printing {

// A report over a record set: the named columns, one table row per record, under a title.
struct Report {
    QString title;
    QStringList columns;
};

// Prints the report over the rows left in the record set, after the print dialog, as a letter PDF
// handed to the print system (see Printing::print). Without a record set: "There is no data in the recordset. Printing Cancelled". A
// cancelled dialog, or a report that cannot run (a column the record set lacks), prints nothing
// and says nothing.
void PrintMyReport(RecordSet* recordSet, const Report& report);

} // namespace Printing
