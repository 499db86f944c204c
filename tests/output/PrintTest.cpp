#include "SolstraTest.h"

#include "BackgroundWork.h"
#include "PdfReadBack.h"
#include "PrivatePrintServer.h"

#include "output/Print.h"
#include "platform/Folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

using Device = PrivatePrintServer::Device;

// A band of colour on each page, 100 points wide and 50 high, at 100 + 150 × (page index) points
// from the top and 72 points from the left: where it lands on the sheet shows any scaling or
// shift, and its colour whether the job kept it.
constexpr double BandLeft = 72;
double bandTop(int page)
{
    return 100 + 150 * page;
}
const QColor BandColour(200, 30, 30);

bool isBand(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

class PrintTest : public SolstraTest {
protected:
    void SetUp() override
    {
        SolstraTest::SetUp();
        server_.emplace();
        ASSERT_EQ(server().errorString(), QString());
    }

    void TearDown() override
    {
        server_.reset();
        SolstraTest::TearDown();
    }

    PrivatePrintServer& server() { return *server_; }

    // A printout as the application writes one: in the private temporary folder, `count` pages of
    // `paper` with a band each.
    QString printout(int count, QPageSize::PageSizeId paper = QPageSize::Letter,
                     const QString& name = QStringLiteral("HC0001.pdf"))
    {
        const QString path = QDir(platform::folders().privateTemporary()).filePath(name);
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(paper));
        pdf.setPageMargins({});
        pdf.setResolution(72);
        QPainter painter(&pdf);
        for (int page = 0; page < count; ++page) {
            if (page > 0)
                pdf.newPage();
            painter.fillRect(QRectF(BandLeft, bandTop(page), 100, 50), BandColour);
        }
        painter.end();
        return path;
    }

    // The one message the print gave, waited for.
    QString said()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !scriptedDialogs().messages().isEmpty(); }, 20'000))
            << "the print never said how it went";
        EXPECT_LE(scriptedDialogs().messages().size(), 1) << scriptedDialogs().messages().join(u'\n').toStdString();
        return scriptedDialogs().messages().value(0);
    }

    // The PDF a message says was kept, which must be a copy of the printout under a name of its own.
    static QString keptIn(const QString& message, const QString& printout)
    {
        static const QRegularExpression kept(QStringLiteral("El PDF se guardó en (.+)\\.$"));
        const QString path = kept.match(message).captured(1);
        EXPECT_FALSE(path.isEmpty()) << message.toStdString();
        EXPECT_NE(QFileInfo(path).absoluteFilePath(), QFileInfo(printout).absoluteFilePath());
        QFile copy(path);
        QFile original(printout);
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly)
                    && copy.readAll() == original.readAll())
            << path.toStdString() << " is no copy of the printout";
        return path;
    }

    // The job files of printouts still in the private temporary folder besides the printouts.
    static QStringList jobCopiesLeft()
    {
        return QDir(platform::folders().privateTemporary())
            .entryList({QStringLiteral("*-??????.pdf")}, QDir::Files);
    }

private:
    std::optional<PrivatePrintServer> server_;
};
BACKGROUND_WORK_SUITE(PrintTest);

// The job is the PDF as written: each page on a sheet of its own size, nothing moved or scaled,
// in colour, as many times as asked; and the user is told the job's id and printer.
TEST_F(PrintTest, TheJobIsThePrintoutOnItsOwnPaperInColourAsManyTimesAsAsked)
{
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Consultorio"), Device::Catching));
    const struct {
        const char* paper;
        QPageSize::PageSizeId size;
        int pages;
        int copies;
    } cases[] = {
        {"letter", QPageSize::Letter, 3, 1},
        {"A4", QPageSize::A4, 1, 2},
        {"legal", QPageSize::Legal, 2, 1},
        {"half letter", QPageSize::Statement, 1, 1},
    };
    int caught = 0;
    for (const auto& step : cases) {
        SCOPED_TRACE(step.paper);
        const QString written = printout(step.pages, step.size);
        scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio"), step.copies});
        Printing::print(written, true);

        const QString message = said();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^El sistema de impresión recibió el trabajo Consultorio-\\d+ "
                                                      "para «Consultorio»%1\\.$")
                                           .arg(step.copies > 1 ? QStringLiteral(" \\(%1 copias\\)").arg(step.copies)
                                                                : QString()))
                        .match(message)
                        .hasMatch())
            << message.toStdString();
        ASSERT_TRUE(server().waitForCaughtJobs(++caught));
        const PdfReadBack original(written);
        const PdfReadBack job(server().caughtJobs().last());
        ASSERT_EQ(job.pageCount(), step.pages * step.copies);
        for (int sheet = 0; sheet < job.pageCount(); ++sheet) {
            SCOPED_TRACE(sheet);
            const int page = sheet % step.pages;
            EXPECT_EQ(job.pageSize(sheet).toSize(), original.pageSize(page).toSize());
            const QImage shown = job.render(sheet);
            EXPECT_TRUE(isBand(shown.pixel(int(BandLeft) + 3, int(bandTop(page)) + 3)));
            EXPECT_TRUE(isBand(shown.pixel(int(BandLeft) + 97, int(bandTop(page)) + 47)));
            EXPECT_FALSE(isBand(shown.pixel(int(BandLeft) - 3, int(bandTop(page)) + 25)));
            EXPECT_FALSE(isBand(shown.pixel(int(BandLeft) + 103, int(bandTop(page)) + 25)));
            EXPECT_FALSE(isBand(shown.pixel(int(BandLeft) + 50, int(bandTop(page)) + 53)));
        }
        scriptedDialogs().clearMessages();
    }
    EXPECT_EQ(jobCopiesLeft(), QStringList()) << "a job's copy stayed after the print system took it";
}

// Without the dialog the printout goes to the print system's default printer; a printer that is
// stopped or off takes the job and the user is told it waits there.
TEST_F(PrintTest, AJobForADefaultOrAWaitingPrinterNamesThePrinterAndWhenItPrints)
{
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Consultorio"), Device::Catching));
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Detenida"), Device::Catching));
    ASSERT_TRUE(server().stopPrinter(QStringLiteral("Detenida")));
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Apagada"), Device::Unreachable));
    ASSERT_TRUE(server().setDefault(QStringLiteral("Consultorio")));
    const QString written = printout(1);

    Printing::print(written, false);
    EXPECT_TRUE(said().startsWith(QStringLiteral("El sistema de impresión recibió el trabajo Consultorio-")));
    ASSERT_TRUE(server().waitForCaughtJobs(1));
    scriptedDialogs().clearMessages();

    const struct {
        const char* printer;
        platform::PrinterList::State state;
        QString when;
    } cases[] = {
        {"Detenida", platform::PrinterList::State::Stopped,
         QStringLiteral(" La impresora está detenida: imprimirá cuando la pongan en marcha.")},
        {"Apagada", platform::PrinterList::State::NotAnswering,
         QStringLiteral(" La impresora no responde: imprimirá cuando vuelva a responder.")},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.printer);
        const QString printer = QString::fromLatin1(step.printer);
        scriptedDialogs().expectPrintDialog(true, {printer, 1, step.state});
        Printing::print(written, true);
        const QString message = said();
        EXPECT_TRUE(message.startsWith(QStringLiteral("El sistema de impresión recibió el trabajo %1-").arg(printer)))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("para «%1».").arg(printer) + step.when)) << message.toStdString();
        EXPECT_TRUE(server().queuedJobs().contains(printer + u'-')) << server().queuedJobs().toStdString();
        scriptedDialogs().clearMessages();
    }
}

// Whenever the print system does not take the job the user is told why, naming the printer, and
// where the PDF was kept: under a name of its own, which the next printout does not replace.
TEST_F(PrintTest, AJobNotTakenSaysWhyAndKeepsThePdfUnderANameOfItsOwn)
{
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Rechaza"), Device::Catching));
    ASSERT_TRUE(server().rejectJobs(QStringLiteral("Rechaza")));
    const QString written = printout(1);
    const QString nothing = QStringLiteral("No se imprimió nada: ");
    const struct {
        const char* printSystem;
        std::optional<platform::PrintChoice> chosen; // none: the default printer
        QString why;
    } cases[] = {
        {"has no default printer", std::nullopt, QStringLiteral("no hay ninguna impresora disponible")},
        {"refuses jobs for the printer", platform::PrintChoice{QStringLiteral("Rechaza")},
         QStringLiteral("la impresora «Rechaza» no acepta trabajos")},
        {"no longer has the printer", platform::PrintChoice{QStringLiteral("Retirada")},
         QStringLiteral("la impresora «Retirada» ya no está en el sistema de impresión")},
    };
    QStringList kept;
    for (const auto& step : cases) {
        SCOPED_TRACE(step.printSystem);
        if (step.chosen)
            scriptedDialogs().expectPrintDialog(true, *step.chosen);
        Printing::print(written, bool(step.chosen));
        const QString message = said();
        EXPECT_TRUE(message.startsWith(nothing + step.why + QStringLiteral(". El PDF se guardó en ")))
            << message.toStdString();
        kept << keptIn(message, written);
        scriptedDialogs().clearMessages();
    }

    server().shutDown();
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Rechaza")});
    Printing::print(written, true);
    Printing::print(written, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return scriptedDialogs().messages().size() == 2; }, 20'000));
    for (const QString& message : scriptedDialogs().messages()) {
        EXPECT_TRUE(message.startsWith(nothing + QStringLiteral("el servidor de impresión de este equipo no está en "
                                                                "marcha. El PDF se guardó en ")))
            << message.toStdString();
        kept << keptIn(message, written);
    }
    kept.removeDuplicates();
    EXPECT_EQ(kept.size(), 5) << "a kept PDF was replaced by a later printout";
    EXPECT_EQ(server().caughtJobs(), QStringList());
}

// A print server that takes the connection and then never answers holds neither the window nor
// the print: the window goes on drawing while the print system is asked, the client is ended when
// the patience runs out, and the user is told the job may or may not print.
TEST_F(PrintTest, AServerThatStopsAnsweringNeverHoldsTheWindow)
{
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Consultorio"), Device::Catching));
    ASSERT_TRUE(server().setDefault(QStringLiteral("Consultorio")));
    const QString written = printout(2);
    ASSERT_TRUE(server().freeze());

    QElapsedTimer sinceLastTick;
    qint64 longestStall = 0;
    QTimer clock;
    clock.setInterval(5);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceLastTick.restart());
    });
    sinceLastTick.start();
    clock.start();
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio")});
    Printing::print(written, true);
    Printing::print(written, false);
    const bool bothSaid = QTest::qWaitFor([this] { return scriptedDialogs().messages().size() == 2; }, 30'000);
    clock.stop();
    server().thaw();

    ASSERT_TRUE(bothSaid) << scriptedDialogs().messages().join(u'\n').toStdString();
    // A window that waited for the print system would stall for its whole patience, 10 s.
    EXPECT_LT(longestStall, 3000) << "the window stalled while the print system was asked";
    const QStringList messages = scriptedDialogs().messages();
    EXPECT_EQ(messages.filter(QStringLiteral("El sistema de impresión no respondió en 10 segundos al recibir el trabajo "
                                             "para «Consultorio»: puede que se imprima o no."))
                  .size()
                  + messages.filter(QStringLiteral("No se imprimió nada: el sistema de impresión no responde.")).size(),
              2)
        << messages.join(u'\n').toStdString();
    for (const QString& message : messages)
        keptIn(message, written);
}

TEST_F(PrintTest, AFileThatCannotBeReadAsAPdfIsReportedAndNothingIsPrinted)
{
    QFile text(QDir(homePath()).filePath(QStringLiteral("nota.pdf")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no PDF here\n");
    text.close();

    for (const QString& unreadable : {QDir(homePath()).filePath(QStringLiteral("missing.pdf")), text.fileName(), QString()}) {
        SCOPED_TRACE(unreadable.toStdString());
        Printing::print(unreadable, true);
    }
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(3, QStringLiteral("Failed to read the PDF.")));
}

TEST_F(PrintTest, ACancelledDialogPrintsNothingAndSaysNothing)
{
    ASSERT_TRUE(server().addPrinter(QStringLiteral("Consultorio"), Device::Catching));
    scriptedDialogs().expectPrintDialog(false);
    Printing::print(printout(1), true);

    QTest::qWait(500);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    EXPECT_EQ(server().queuedJobs(), QString());
    EXPECT_EQ(jobCopiesLeft(), QStringList());
}

} // namespace
