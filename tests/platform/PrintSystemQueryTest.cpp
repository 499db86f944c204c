#include "SolstraTest.h"

#include "BackgroundWork.h"
#include "FakePrintClient.h"

#include "platform/PrintSystemQuery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

using platform::PrintSystemQuery;
using Program = FakePrintClient::Program;

class PrintSystemQueryTest : public SolstraTest {
protected:
    QString folder(const char* name) const { return QDir(homePath()).filePath(QString::fromLatin1(name)); }
};
BACKGROUND_WORK_SUITE(PrintSystemQueryTest);

TEST_F(PrintSystemQueryTest, AnswersWithWhatTheClientPrintedAndAMissingClientWithNothing)
{
    const QByteArray printers = FakePrintClient::lpstatOutput({QStringLiteral("Consultorio")}, QStringLiteral("Consultorio"));
    FakePrintClient printSystem(folder("client"));
    printSystem.answer(Program::Lpstat, printers);
    const struct {
        const char* client;
        platform::PrintSystemCommand command;
        QByteArray printed;
    } cases[] = {
        {"answers", printSystem.client().printers(), printers},
        {"is not on this machine", {folder("nowhere/lpstat"), {}}, {}},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.client);
        EXPECT_EQ(PrintSystemQuery::answerBy(step.command, QDeadlineTimer(5000)), step.printed);

        PrintSystemQuery query(step.command);
        QSignalSpy answered(&query, &PrintSystemQuery::answered);
        ASSERT_TRUE(answered.wait(5000));
        EXPECT_EQ(answered.first().first().toByteArray(), step.printed);
    }
}

TEST_F(PrintSystemQueryTest, SaysWhenThePatienceRanOutAndStillHandsOverALateAnswer)
{
    FakePrintClient printSystem(folder("client"));
    PrintSystemQuery query(printSystem.client().printers(), std::chrono::milliseconds(50));
    QSignalSpy unanswered(&query, &PrintSystemQuery::unanswered);
    QSignalSpy answered(&query, &PrintSystemQuery::answered);
    ASSERT_TRUE(unanswered.wait(5000));
    EXPECT_TRUE(answered.isEmpty());

    const QByteArray printers = FakePrintClient::lpstatOutput({QStringLiteral("Consultorio")}, {});
    printSystem.answer(Program::Lpstat, printers);
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_EQ(answered.first().first().toByteArray(), printers);
    EXPECT_EQ(unanswered.size(), 1);
}

// Whatever the print server is doing, the question ends with what asked it: the query destroyed,
// or the deadline of an answer waited for passed.
TEST_F(PrintSystemQueryTest, NoQuestionOutlivesWhatAskedIt)
{
    {
        SCOPED_TRACE("a query destroyed");
        FakePrintClient printSystem(folder("destroyed"));
        {
            const PrintSystemQuery query(printSystem.client().printers());
            ASSERT_TRUE(QTest::qWaitFor([&] { return printSystem.running(Program::Lpstat); }, 5000));
        }
        EXPECT_FALSE(printSystem.running(Program::Lpstat));
    }
    {
        SCOPED_TRACE("an answer waited for");
        FakePrintClient printSystem(folder("waited"));
        QElapsedTimer waiting;
        waiting.start();
        EXPECT_EQ(PrintSystemQuery::answerBy(printSystem.client().printers(), QDeadlineTimer(500)), std::nullopt);
        EXPECT_GE(waiting.elapsed(), 500);
        EXPECT_LT(waiting.elapsed(), 3000);
        EXPECT_TRUE(printSystem.started(Program::Lpstat));
        EXPECT_FALSE(printSystem.running(Program::Lpstat));
    }
}

} // namespace
