#include "DatabaseTest.h"

#include "PdfReadBack.h"

#include "output/PrintMyReport.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

class PrintMyReportTest : public DatabaseTest {
protected:
    std::optional<RecordSet> patients()
    {
        return database().SQLSelect(QStringLiteral("SELECT 'Pérez' AS apellidos, 'Ana' AS nombres "
                                                   "UNION ALL SELECT 'López', 'Luis'"));
    }

    QString expectPrintingToFile()
    {
        const QString printed = QDir(homePath()).filePath(QStringLiteral("report.pdf"));
        scriptedDialogs().expectPrintDialog(true, [printed](QPrinter& printer) { printer.setOutputFileName(printed); });
        return printed;
    }
};

TEST_F(PrintMyReportTest, WithoutARecordSetPrintingIsCancelled)
{
    Printing::PrintMyReport(nullptr, {QStringLiteral("Pacientes"), {QStringLiteral("apellidos")}});
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("There is no data in the recordset. Printing Cancelled")});
}

TEST_F(PrintMyReportTest, TheReportPrintsItsColumnsForEveryRecord)
{
    std::optional<RecordSet> records = patients();
    ASSERT_TRUE(records);
    const QString printed = expectPrintingToFile();
    Printing::PrintMyReport(&*records, {QStringLiteral("Pacientes"), {QStringLiteral("nombres"), QStringLiteral("apellidos")}});

    const PdfReadBack pdf(printed);
    ASSERT_TRUE(pdf.isValid());
    // The report's title, its heading row, its rows and the page number at the foot.
    EXPECT_EQ(pdf.wordsInRows(0).join(QLatin1Char(' ')), QStringLiteral("Pacientes nombres apellidos Ana Pérez Luis López 1"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PrintMyReportTest, AReportThatCannotRunPrintsNothing)
{
    std::optional<RecordSet> records = patients();
    ASSERT_TRUE(records);
    const QString printed = expectPrintingToFile();
    Printing::PrintMyReport(&*records, {QStringLiteral("Pacientes"), {QStringLiteral("telefono")}});

    EXPECT_FALSE(QFileInfo::exists(printed));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

} // namespace
