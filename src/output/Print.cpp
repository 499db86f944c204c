#include "output/Print.h"

#include "platform/Dialogs.h"
#include "platform/PrintSystemClient.h"
#include "platform/PrintSystemQuery.h"
#include "platform/PrinterList.h"
#include "widgets/BusyCursor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace Printing {

namespace {

// Pages are rendered as pictures: a letter page at a printer's own 1200 dpi would take half a
// gigabyte, and 300 dpi is as sharp as office printers print.
constexpr int MostRenderResolution = 300;
constexpr double PointsPerInch = 72;

void reportUnreadable()
{
    platform::dialogs().MsgBox(QStringLiteral("Failed to read the PDF."));
}

// The file stays where it was written, so the user can still print it by hand.
void reportNothingPrinted(const QString& reason, const QString& file)
{
    platform::dialogs().MsgBox(QStringLiteral("No se imprimió nada: %1. El PDF se guardó en %2.")
                                   .arg(reason, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
}

// Full sheets of the document's page size, so that nothing of the page is cut for margins.
QPageLayout pageLayoutFor(QSizeF pageSize)
{
    const bool landscape = pageSize.width() > pageSize.height();
    return QPageLayout(QPageSize(landscape ? pageSize.transposed() : pageSize, QPageSize::Point),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The print system's default printer, once the print system named it and answered for its settings,
// waited for no longer than the print dialog would wait; empty when the print system names none,
// none when it did not answer.
std::optional<QString> answeringDefaultPrinter()
{
    const BusyCursor busy;
    const platform::PrintSystemClient printSystem;
    const QDeadlineTimer deadline(platform::PrintSystemQuery::Patience);
    const std::optional<QByteArray> printers = platform::PrintSystemQuery::answerBy(printSystem.printers(), deadline);
    if (!printers)
        return std::nullopt;
    const QString name = platform::PrinterList::fromLpstat(*printers).defaultName;
    if (name.isEmpty() || platform::PrintSystemQuery::answerBy(printSystem.printerSettings(name), deadline))
        return name;
    return std::nullopt;
}

// The printer of the print system's default; none when it names none or does not answer, which is
// said.
std::unique_ptr<QPrinter> defaultPrinter(const QString& file)
{
    const std::optional<QString> name = answeringDefaultPrinter();
    if (!name) {
        reportNothingPrinted(QStringLiteral("el sistema de impresión no responde"), file);
        return nullptr;
    }
    if (name->isEmpty()) {
        reportNothingPrinted(QStringLiteral("no hay ninguna impresora disponible"), file);
        return nullptr;
    }
    const BusyCursor busy;
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(*name), QPrinter::HighResolution);
}

// The printer chosen in the print dialog, or the default printer; none when the user cancels or
// there is no printer, which is said.
std::unique_ptr<QPrinter> openPrinter(bool showDialog, QSizeF pageSize, const QString& file)
{
    std::unique_ptr<QPrinter> printer = showDialog ? platform::dialogs().printDialog() : defaultPrinter(file);
    if (!printer)
        return nullptr;
    printer->setFullPage(true);
    if (!pageSize.isEmpty())
        printer->setPageLayout(pageLayoutFor(pageSize));
    return printer;
}

enum class Sending { Sent, NotStarted, Unreadable };

// Draws every page on its own sheet; the job is dropped when a page cannot be read.
Sending sendPages(Poppler::Document& document, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return Sending::NotStarted;
    const int renderResolution = std::min(printer.resolution(), MostRenderResolution);
    const double deviceUnitsPerPoint = printer.resolution() / PointsPerInch;
    for (int number = 0; number < document.numPages(); ++number) {
        if (number > 0)
            printer.newPage();
        const std::unique_ptr<Poppler::Page> page = document.page(number);
        const QImage rendered = page ? page->renderToImage(renderResolution, renderResolution) : QImage();
        if (rendered.isNull()) {
            printer.abort();
            return Sending::Unreadable;
        }
        // The crop box, from the sheet's origin, at its own size in points.
        painter.drawImage(QRectF(QPointF(0, 0), page->pageSizeF() * deviceUnitsPerPoint), rendered);
    }
    return Sending::Sent;
}

// Pages rendered at 300 dpi, and a print server that is slow to take the job, can take seconds:
// the sheets are sent on a thread of their own while the window goes on drawing itself, and
// what the user clicks or types meanwhile waits until they are sent.
Sending sendWhileWindowDraws(Poppler::Document& document, QPrinter& printer)
{
    const BusyCursor busy;
    Sending sending = Sending::NotStarted;
    QEventLoop waiting;
    const std::unique_ptr<QThread> sender(QThread::create([&] { sending = sendPages(document, printer); }));
    QObject::connect(sender.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    sender->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The application quitting ends the wait early; the sheets are still sent whole.
    sender->wait();
    return sending;
}

} // namespace

namespace {

PrintFunction& installedPrintFunction()
{
    static PrintFunction installed = print;
    return installed;
}

} // namespace

PrintFunction installPrintFunction(PrintFunction function)
{
    return std::exchange(installedPrintFunction(), function);
}

PrintFunction printFunction()
{
    return installedPrintFunction();
}

void print(const QString& file, bool showDialog)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    if (!document || document->isLocked()) {
        reportUnreadable();
        return;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const int pageCount = document->numPages();
    const std::unique_ptr<QPrinter> printer =
        openPrinter(showDialog, pageCount > 0 ? document->page(0)->pageSizeF() : QSizeF(), file);
    // A job without pages would still put out a blank sheet.
    if (!printer || pageCount == 0)
        return;

    switch (sendWhileWindowDraws(*document, *printer)) {
    case Sending::Sent:
        break;
    case Sending::NotStarted:
        reportNothingPrinted(QStringLiteral("la impresora no pudo empezar a imprimir"), file);
        break;
    case Sending::Unreadable:
        reportUnreadable();
        break;
    }
}

} // namespace Printing
