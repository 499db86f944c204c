/*
 * Prints a simple report from a record set to a private print server and reads the caught job
 * back. The fixture adds that server and one printer to the database environment, so nothing
 * reaches a real printer. The tests cover a missing record set, a normal report and a report that
 * asks for a column the records lack.
 */
#include "DatabaseTest.h"

#include "PdfReadBack.h"
#include "PrivatePrintServer.h"

#include "output/PrintMyReport.h"

#include <QTest>

namespace {

class PrintMyReportTest : public DatabaseTest {
protected:
    std::optional<RecordSet> patients()
    {
        // The records are literals in the query, so no table has to be filled. The columns come as
        // apellidos, nombres.
        return database().SQLSelect(QStringLiteral("SELECT 'Pérez' AS apellidos, 'Ana' AS nombres "
                                                   "UNION ALL SELECT 'López', 'Luis'"));
    }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Started after the base set-up and stopped before the base tear-down, so it lives wholly
        // within the database environment.
        server_.emplace();
        ASSERT_EQ(server_->errorString(), QString());
        ASSERT_TRUE(server_->addPrinter(QStringLiteral("Consultorio"), PrivatePrintServer::Device::Catching));
    }

    void TearDown() override
    {
        server_.reset();
        DatabaseTest::TearDown();
    }

    PrivatePrintServer& server() { return *server_; }

private:
    // Optional, so that the server starts in SetUp and not when the fixture object is constructed.
    std::optional<PrivatePrintServer> server_;
};

TEST_F(PrintMyReportTest, WithoutARecordSetPrintingIsCancelled)
{
    // No print dialog is scripted: the missing record set is reported before printing is asked
    // about.
    Printing::PrintMyReport(nullptr, {QStringLiteral("Pacientes"), {QStringLiteral("apellidos")}});
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("There is no data in the recordset. Printing Cancelled")});
}

TEST_F(PrintMyReportTest, TheReportPrintsItsColumnsForEveryRecord)
{
    std::optional<RecordSet> records = patients();
    ASSERT_TRUE(records);
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio")});
    // The columns are asked for in the opposite order to the query, which shows that the report
    // follows this list.
    Printing::PrintMyReport(&*records, {QStringLiteral("Pacientes"), {QStringLiteral("nombres"), QStringLiteral("apellidos")}});

    ASSERT_TRUE(server().waitForCaughtJobs(1));
    const PdfReadBack pdf(server().caughtJobs().first());
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.pageSize(0).toSize(), QSize(612, 792));
    // The report's title, its heading row, its rows and the page number at the foot.
    EXPECT_EQ(pdf.wordsInRows(0).join(QLatin1Char(' ')), QStringLiteral("Pacientes nombres apellidos Ana Pérez Luis López 1"));
    // The notice can come later than the job itself, so it gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scriptedDialogs().messages().isEmpty(); }, 20'000));
    EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(
        QStringLiteral("El sistema de impresión recibió el trabajo Consultorio-")));
}

TEST_F(PrintMyReportTest, AReportThatCannotRunPrintsNothing)
{
    std::optional<RecordSet> records = patients();
    ASSERT_TRUE(records);
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio")});
    // The query has no telefono column. The print dialog is accepted all the same, so it is the
    // report that stops the printing and not the user.
    Printing::PrintMyReport(&*records, {QStringLiteral("Pacientes"), {QStringLiteral("telefono")}});

    // That no job arrives cannot be waited for, so half a second is allowed for one to turn up
    // before the queue and the caught jobs are checked.
    QTest::qWait(500);
    EXPECT_EQ(server().queuedJobs(), QString());
    EXPECT_TRUE(server().caughtJobs().isEmpty());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

} // namespace
