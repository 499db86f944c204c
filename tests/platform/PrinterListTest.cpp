#include "platform/PrinterList.h"

#include "QtTestPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterListTest, ReadsThePrintersAndTheDefaultAsTheClientListsThem)
{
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
        {"no output", "", {}, {}},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.listing);
        const platform::PrinterList printers = platform::PrinterList::fromLpstat(step.printed);
        EXPECT_EQ(printers.names, step.names);
        EXPECT_EQ(printers.defaultName, step.defaultName);
    }
}

} // namespace
