/*
 * Checks how one question to the print system is run as a child process and reported back by
 * signals. A query starts its command when it is constructed, emits its answer once the command
 * ends, and emits a separate signal if its patience runs out first. The tests record both signals
 * with spies, using small shell commands or a fake client that stays silent until told what to
 * say.
 */
#include "SolstraTest.h"

#include "BackgroundWork.h"
#include "FakePrintClient.h"

#include "platform/PrintSystemQuery.h"

#include <QDir>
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

// Takes the first recorded signal, so the spy must have caught one before this is called.
platform::PrintSystemAnswer answerIn(const QSignalSpy& answered)
{
    return answered.first().first().value<platform::PrintSystemAnswer>();
}

// The client's output, its complaint and how it ended are handed over as they are, for the asker
// to check; a missing client answers at once as missing.
TEST_F(PrintSystemQueryTest, AnswersWithWhatTheClientSaidAndHowItEnded)
{
    // The output keeps its final line break, while the error text is expected without the one echo
    // writes.
    const struct {
        const char* client;
        platform::PrintSystemCommand command;
        bool found;
        int exitCode;
        QByteArray output;
        QString errors;
    } cases[] = {
        {"answers", {QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo 'request id is A-1'")}}, true, 0,
         "request id is A-1\n", {}},
        {"refuses",
         {QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo 'lp: Destination \"A\" is not accepting "
                                                                      "jobs.' >&2; exit 1")}},
         true, 1, {}, QStringLiteral("lp: Destination \"A\" is not accepting jobs.")},
        {"is not on this machine", {folder("nowhere/lpstat"), {}}, false, 0, {}, {}},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.client);
        PrintSystemQuery query(step.command);
        // Attached after the query has started, which works because the signal comes later from
        // the event loop, even when the client is missing.
        QSignalSpy answered(&query, &PrintSystemQuery::answered);
        ASSERT_TRUE(answered.wait(5000));
        const platform::PrintSystemAnswer answer = answerIn(answered);
        EXPECT_EQ(answer.clientFound, step.found);
        EXPECT_EQ(answer.exitCode, step.exitCode);
        EXPECT_EQ(answer.output, step.output);
        EXPECT_EQ(answer.errors, step.errors);
    }
}

TEST_F(PrintSystemQueryTest, SaysWhenThePatienceRanOutAndStillHandsOverALateAnswer)
{
    FakePrintClient printSystem(folder("client"));
    // No answer is prepared yet, so the 50 ms are sure to run out first.
    PrintSystemQuery query(printSystem.client().printers(), std::chrono::milliseconds(50));
    QSignalSpy unanswered(&query, &PrintSystemQuery::unanswered);
    QSignalSpy answered(&query, &PrintSystemQuery::answered);
    ASSERT_TRUE(unanswered.wait(5000));
    EXPECT_TRUE(answered.isEmpty());

    const QByteArray printers = FakePrintClient::lpstatOutput({QStringLiteral("Consultorio")}, {});
    // The unanswered signal does not end the question: the same client is still running and can be
    // answered now.
    printSystem.answer(Program::Lpstat, printers);
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_EQ(answerIn(answered).output, printers);
    EXPECT_EQ(unanswered.size(), 1);
}

// Whatever the print server is doing, the question ends with the query that asked it.
TEST_F(PrintSystemQueryTest, NoQuestionOutlivesWhatAskedIt)
{
    FakePrintClient printSystem(folder("destroyed"));
    {
        const PrintSystemQuery query(printSystem.client().printers());
        // The client must be seen running first, or the check after the scope would pass with
        // nothing to end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return printSystem.running(Program::Lpstat); }, 5000));
    }
    EXPECT_FALSE(printSystem.running(Program::Lpstat));
}

} // namespace
