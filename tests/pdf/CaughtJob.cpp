/*
 * Compares a job held by the test print server with the PDF it was printed from, and makes sure
 * the user was told about it. The printer's constructor sets up the server, then each
 * expectNextJobIs call waits for the dialog message, clears it, waits for one more job and hands
 * the newest to the page comparison.
 */
#include "CaughtJob.h"

#include "PdfReadBack.h"
#include "QtTestPrinters.h"
#include "ScriptedDialogs.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The pixels of a page drawn at 72 dpi that are plainly coloured, not black, grey or white.
int colouredPixels(const QImage& page)
{
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // The value bound is needed because near-black pixels can be fully saturated: RGB (10,
            // 0, 0) has saturation 255 but value 10.
            if (pixel.hsvSaturation() > 80 && pixel.value() > 60)
                ++coloured;
        }
    }
    return coloured;
}

} // namespace

void expectJobIsThePrintout(const QString& job, const QString& printout, int copies)
{
    const PdfReadBack caught(job);
    const PdfReadBack written(printout);
    ASSERT_TRUE(caught.isValid()) << "the job caught is no PDF: " << job.toStdString();
    ASSERT_TRUE(written.isValid()) << printout.toStdString();
    // A printout without pages requires a job without pages, so the loop's modulo never divides by
    // zero.
    ASSERT_EQ(caught.pageCount(), written.pageCount() * copies);
    for (int sheet = 0; sheet < caught.pageCount(); ++sheet) {
        SCOPED_TRACE(QStringLiteral("sheet %1").arg(sheet + 1).toStdString());
        // Copies must come as whole sets: two pages printed twice give sheets 0 to 3 showing pages
        // 0, 1, 0, 1.
        const int page = sheet % written.pageCount();
        EXPECT_EQ(caught.pageSize(sheet).toSize(), written.pageSize(page).toSize());
        EXPECT_EQ(caught.text(sheet), written.text(page));
        const int colour = colouredPixels(written.render(page));
        if (colour > 0) {
            EXPECT_GE(colouredPixels(caught.render(sheet)), colour / 2) << "the printout's colour did not print";
        }
    }
}

CatchingDefaultPrinter::CatchingDefaultPrinter()
{
    if (m_server.errorString().isEmpty())
        m_server.addPrinter(QStringLiteral("Consultorio"), PrivatePrintServer::Device::Catching)
            && m_server.setDefault(QStringLiteral("Consultorio"));
}

void CatchingDefaultPrinter::expectNextJobIs(const QString& printout, ScriptedDialogs& dialogs)
{
    const bool told = QTest::qWaitFor([&dialogs] { return !dialogs.messages().isEmpty(); }, 20'000);
    EXPECT_TRUE(told && dialogs.messages().first().startsWith(
                            QStringLiteral("El sistema de impresión recibió el trabajo Consultorio-")))
        << dialogs.messages().join(u'\n').toStdString();
    dialogs.clearMessages();
    // The running total includes earlier jobs, so the second call waits for two; on failure the
    // assertion returns before last() could read an empty list.
    ASSERT_TRUE(m_server.waitForCaughtJobs(++m_jobsSeen)) << "the printer received no job";
    expectJobIsThePrintout(m_server.caughtJobs().last(), printout);
}
