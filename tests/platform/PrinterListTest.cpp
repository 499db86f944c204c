/*
 * Checks how the text printed by lpstat becomes a list of printers, a default and a state for each
 * printer. The parser returns an optional: empty when the text does not say whether the server
 * runs, and filled even when it says the server is stopped. The tests feed it short listings
 * written here and a longer one, from the fake client, that covers each state.
 */
#include "platform/PrinterList.h"

#include "FakePrintClient.h"
#include "QtTestPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterListTest, ReadsThePrintersAndTheDefaultAsTheClientListsThem)
{
    // An instance such as Archivo/dúplex is a name of its own beside Archivo, both in the list and
    // as the default.
    const struct {
        const char* listing;
        QByteArray printed;
        QStringList names;
        QString defaultName;
    } cases[] = {
        {"a default and printers",
         "system default destination: Recepción\nConsultorio\nRecepción\n",
         {QStringLiteral("Consultorio"), QStringLiteral("Recepción")}, QStringLiteral("Recepción")},
        {"an instance as default", "system default destination: Archivo/dúplex\nArchivo\nArchivo/dúplex\n",
         {QStringLiteral("Archivo"), QStringLiteral("Archivo/dúplex")}, QStringLiteral("Archivo/dúplex")},
        {"no default", "no system default destination\nConsultorio\n", {QStringLiteral("Consultorio")}, {}},
        {"nothing", "no system default destination\n", {}, {}},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.listing);
        // The server's line is put in front of each listing here, because without it nothing would
        // be read.
        const std::optional<platform::PrinterList> printers =
            platform::PrinterList::fromLpstat("scheduler is running\n" + step.printed);
        ASSERT_TRUE(printers);
        EXPECT_EQ(printers->names, step.names);
        EXPECT_EQ(printers->defaultName, step.defaultName);
    }
}

// What does not begin by saying whether the server runs is no answer of the print server's: a
// client that printed nothing, or only lines of another program.
TEST(PrinterListTest, OutputThatDoesNotSayWhetherTheServerRunsIsNoAnswer)
{
    // The second text is the "no default" listing from the test above, which is read well once the
    // server's line precedes it.
    for (const QByteArray& printed : {QByteArray(), QByteArray("no system default destination\nConsultorio\n")})
        EXPECT_FALSE(platform::PrinterList::fromLpstat(printed)) << printed.toStdString();
}

TEST(PrinterListTest, ReadsWhatKeepsEachPrinterFromPrintingAndAStoppedServer)
{
    using State = platform::PrinterList::State;
    // value() throws on an empty optional, so an unread listing fails the test here.
    const platform::PrinterList printers = platform::PrinterList::fromLpstat(FakePrintClient::lpstatOfEveryState()).value();
    EXPECT_TRUE(printers.serverRunning);
    EXPECT_EQ(printers.names, (QStringList{QStringLiteral("Apagada"), QStringLiteral("Consultorio"),
                                           QStringLiteral("Consultorio/duplex"), QStringLiteral("Detenida"),
                                           QStringLiteral("Rechaza")}));
    EXPECT_EQ(printers.defaultName, QStringLiteral("Consultorio"));
    const struct {
        const char* printer;
        State state;
    } cases[] = {
        {"Apagada", State::NotAnswering},
        {"Consultorio", State::Ready},
        {"Consultorio/duplex", State::Ready},
        {"Detenida", State::Stopped},
        {"Rechaza", State::NotAccepting},
    };
    // States are looked up by full name, so an instance is asked for separately from its printer.
    for (const auto& c : cases)
        EXPECT_EQ(printers.stateOf(QString::fromLatin1(c.printer)), c.state) << c.printer;

    // A stopped server is still an answer: the optional holds a list without names, which lets the
    // dialog tell it apart from silence.
    const platform::PrinterList stopped = platform::PrinterList::fromLpstat("scheduler is not running\n").value();
    EXPECT_FALSE(stopped.serverRunning);
    EXPECT_TRUE(stopped.names.isEmpty());
}

} // namespace
