/*
 * Builds an HTML table from the record set, writes it as a PDF and hands that to print with the
 * printer already chosen. The dialog comes before the first row is read, so a cancelled one leaves
 * the record set where it stood.
 */
#include "output/PrintMyReport.h"

#include "database/RecordSet.h"
#include "output/Print.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "widgets/BusyCursor.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace Printing {

namespace {

// Dots per inch: a letter sheet of 8.5 by 11 inches measures 2550 by 3300 dots.
constexpr int Resolution = 300;

// The report as a document; false when the record set lacks one of its columns.
bool run(const Report& report, RecordSet& records, QTextDocument* document)
{
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(report.title.toHtmlEscaped());
    // The columns are checked before any row is read, so a missing one leaves the record set
    // unmoved.
    for (const QString& column : report.columns) {
        if (!records.HasColumn(column))
            return false;
        html += QStringLiteral("<th>%1</th>").arg(column.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    // Starts at the current record and leaves the set past its last one; with no rows left, the
    // table has only its heading.
    for (; !records.AfterLastRow(); records.MoveNext()) {
        html += QStringLiteral("<tr>");
        for (const QString& column : report.columns)
            html += QStringLiteral("<td>%1</td>").arg(records.Text(column).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    document->setHtml(html + QStringLiteral("</table>"));
    return true;
}

// The report as a PDF in the user's private temporary folder, on the practice's letter paper;
// empty, with the reason said, when it cannot be written there.
QString written(const QTextDocument& document)
{
    QString problem;
    const QString folder = platform::folders().privateTemporary(&problem);
    if (folder.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("No se imprimió nada: %1").arg(problem));
        return {};
    }
    // The name is fixed, so each report replaces the one before; print works from a copy, so a job
    // under way is not changed.
    const QString file = QDir(folder).filePath(QStringLiteral("Informe.pdf"));
    {
        // The writer is gone before the path is returned, so print finds a finished file.
        QPdfWriter pdf(file);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setResolution(Resolution);
        document.print(&pdf);
    }
    return file;
}

} // namespace

void PrintMyReport(RecordSet* recordSet, const Report& report)
{
    if (!recordSet) {
        platform::dialogs().MsgBox(QStringLiteral("There is no data in the recordset. Printing Cancelled"));
        return;
    }
    const std::optional<platform::PrintChoice> choice = platform::dialogs().printDialog();
    if (!choice)
        return;
    QTextDocument document;
    if (!run(report, *recordSet, &document))
        return;
    QString file;
    {
        // The block ends the busy cursor before print, which may open a message box.
        const BusyCursor busy;
        file = written(document);
    }
    if (!file.isEmpty())
        print(file, *choice);
}

} // namespace Printing
