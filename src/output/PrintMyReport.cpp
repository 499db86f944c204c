#include "output/PrintMyReport.h"

#include "database/RecordSet.h"
#include "platform/Dialogs.h"
#include "widgets/BusyCursor.h"

#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace Printing {

namespace {

constexpr int MostResolution = 300;

// The report as a document; false when the record set lacks one of its columns.
bool run(const Report& report, RecordSet& records, QTextDocument* document)
{
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(report.title.toHtmlEscaped());
    for (const QString& column : report.columns) {
        if (!records.HasColumn(column))
            return false;
        html += QStringLiteral("<th>%1</th>").arg(column.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    for (; !records.AfterLastRow(); records.MoveNext()) {
        html += QStringLiteral("<tr>");
        for (const QString& column : report.columns)
            html += QStringLiteral("<td>%1</td>").arg(records.Text(column).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    document->setHtml(html + QStringLiteral("</table>"));
    return true;
}

} // namespace

void PrintMyReport(RecordSet* recordSet, const Report& report)
{
    if (!recordSet) {
        platform::dialogs().MsgBox(QStringLiteral("There is no data in the recordset. Printing Cancelled"));
        return;
    }
    const std::unique_ptr<QPrinter> printer = platform::dialogs().printDialog();
    if (!printer)
        return;
    printer->setResolution(MostResolution);
    QTextDocument document;
    if (run(report, *recordSet, &document)) {
        const BusyCursor busy;
        document.print(printer.get());
    }
}

} // namespace Printing
