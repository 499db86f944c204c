#include "SolstraTest.h"

#include "BackgroundWork.h"
#include "PdfReadBack.h"
#include "RecordingDocument.h"

#include "output/Print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

namespace {

class PrintTest : public SolstraTest {
protected:
    QString file(const QString& name) const { return QDir(homePath()).filePath(name); }

    // Pages whose only mark is a black band at 100 + 200 × (page index) points from the top.
    QString markedPages(int count)
    {
        QImage black(2, 2, QImage::Format_RGB32);
        black.fill(Qt::black);
        RecordingDocument document;
        const QString path = file(QStringLiteral("marked.pdf"));
        document.CreateNewPDF(path);
        for (int page = 0; page < count; ++page) {
            document.Append();
            document.InsertPicture(black, 100, bandTop(page), 200, 50);
            document.EndPage();
        }
        EXPECT_TRUE(document.CloseFile());
        return path;
    }

    static int bandTop(int page) { return 100 + 200 * page; }

    // The print dialog accepted, with the printer directed to a PDF file.
    QString expectPrintingToFile()
    {
        const QString printed = file(QStringLiteral("printed.pdf"));
        scriptedDialogs().expectPrintDialog(true, [printed](QPrinter& printer) { printer.setOutputFileName(printed); });
        return printed;
    }
};
BACKGROUND_WORK_SUITE(PrintTest);

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 60;
}

TEST_F(PrintTest, EachPageGoesOnItsOwnSheetInOrderAtItsOwnSizeAndPlace)
{
    const QString document = markedPages(3);
    const QString printed = expectPrintingToFile();
    Printing::print(document, true);

    const PdfReadBack sheets(printed);
    ASSERT_EQ(sheets.pageCount(), 3) << "one sheet per page, none blank after the last";
    for (int sheet = 0; sheet < 3; ++sheet) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(sheets.pageSize(sheet), QSizeF(612, 792));
        const QImage shown = sheets.render(sheet);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(isDark(shown.pixel(200, bandTop(page) + 25)), page == sheet) << "band of page " << page;
        EXPECT_FALSE(isDark(shown.pixel(95, bandTop(sheet) + 25)));
        EXPECT_FALSE(isDark(shown.pixel(305, bandTop(sheet) + 25)));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Rendering the pages for the printer takes long enough to be seen; the window meanwhile goes on
// with its events, and the print still returns with every sheet sent.
TEST_F(PrintTest, TheWindowGoesOnWithItsEventsWhileTheSheetsAreSent)
{
    const QString document = markedPages(3);
    const QString printed = expectPrintingToFile();
    int ticks = 0;
    QTimer clock;
    clock.setInterval(1);
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start();
    Printing::print(document, true);
    clock.stop();

    EXPECT_GT(ticks, 0) << "the window's thread handled no event while the sheets were sent";
    EXPECT_EQ(PdfReadBack(printed).pageCount(), 3);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PrintTest, AFileThatCannotBeReadAsAPdfIsReportedAndNothingIsPrinted)
{
    QFile text(file(QStringLiteral("nota.pdf")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no PDF here\n");
    text.close();

    for (const QString& unreadable : {file(QStringLiteral("missing.pdf")), text.fileName(), QString()}) {
        SCOPED_TRACE(unreadable.toStdString());
        Printing::print(unreadable, true);
    }
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(3, QStringLiteral("Failed to read the PDF.")));
}

TEST_F(PrintTest, ACancelledDialogPrintsNothingAndSaysNothing)
{
    const QString document = markedPages(1);
    scriptedDialogs().expectPrintDialog(false);
    Printing::print(document, true);

    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PrintTest, WithoutAPrinterOrWithOneThatCannotStartTheUserIsToldWhereThePdfIs)
{
    const QString document = markedPages(1);
    const QString where = QStringLiteral(". El PDF se guardó en %1.").arg(QDir::toNativeSeparators(document));

    // The printer chosen cannot start: its output cannot be written.
    const QString unwritable = file(QStringLiteral("no-such-folder/printed.pdf"));
    scriptedDialogs().expectPrintDialog(true, [unwritable](QPrinter& printer) { printer.setOutputFileName(unwritable); });
    Printing::print(document, true);
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("No se imprimió nada: la impresora no pudo empezar a imprimir") + where});
    EXPECT_FALSE(QFileInfo::exists(unwritable));

    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer, which would print";
    Printing::print(document, false);
    EXPECT_EQ(scriptedDialogs().messages().last(),
              QStringLiteral("No se imprimió nada: no hay ninguna impresora disponible") + where);
    EXPECT_TRUE(QFileInfo::exists(document));
}

} // namespace
