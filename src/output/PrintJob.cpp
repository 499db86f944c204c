/*
 * Carries one print job through a chain of questions to the print system, each answered later
 * through the event loop. A chosen printer goes straight to submit; otherwise the printer list is
 * asked first and its default is used. A refused job leads to one more look at the printer list,
 * from which whyRefused words the reason. Each chain ends in reportTaken, reportNotTaken or
 * submissionUnanswered, which schedule the deletion and tell the user. m_asking holds the one open
 * question, and m_fileKept decides whether the destructor removes the file.
 */
#include "output/PrintJob.h"

#include "platform/Dialogs.h"
#include "platform/PrintSystemQuery.h"
#include "platform/PrinterList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <utility>

namespace Printing {

namespace {

using platform::PrintSystemAnswer;
using platform::PrintSystemQuery;
using platform::PrinterList;

QString shownPath(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// A job the print system took for a printer that cannot print now waits there; the user is told,
// so that nobody waits at a printer that is off.
QString whenItPrints(PrinterList::State state)
{
    // Ready needs no remark, and NotAccepting is a reason for refusal that whyRefused words. The
    // state is the one known when the printer was chosen, not a fresh one.
    switch (state) {
    case PrinterList::State::Stopped:
        return QStringLiteral(" La impresora está detenida: imprimirá cuando la pongan en marcha.");
    case PrinterList::State::NotAnswering:
        return QStringLiteral(" La impresora no responde: imprimirá cuando vuelva a responder.");
    case PrinterList::State::Ready:
    case PrinterList::State::NotAccepting:
        break;
    }
    return {};
}

} // namespace

PrintJob::PrintJob(const QString& file, const QString& media, const std::optional<platform::PrintChoice>& choice,
                   QObject* parent)
    : QObject(parent)
    , m_file(file)
    , m_media(media)
    , m_choice(choice.value_or(platform::PrintChoice{}))
{
    // Without a choice m_choice holds only default values until defaultPrinterAnswered fills it,
    // so submit must not run before that.
    if (choice)
        submit();
    else
        ask(m_client.printers(), &PrintJob::defaultPrinterAnswered, &PrintJob::defaultPrinterUnanswered);
}

PrintJob::~PrintJob()
{
    // The query is a child object and would otherwise be deleted only after this body, when the
    // file is already gone.
    endAsking();
    if (!m_fileKept)
        QFile::remove(m_file);
}

void PrintJob::ask(const platform::PrintSystemCommand& command, AnswerStep answered, NoAnswerStep unanswered)
{
    endAsking();
    m_asking = new PrintSystemQuery(command, PrintSystemQuery::Patience, this);
    // A queued call carries its own copy of the answer, so the reference a step receives stays
    // valid after that step has deleted the query.
    connect(m_asking, &PrintSystemQuery::answered, this, answered, Qt::QueuedConnection);
    connect(m_asking, &PrintSystemQuery::unanswered, this, unanswered, Qt::QueuedConnection);
}

void PrintJob::endAsking()
{
    // The pointer is cleared as the query is deleted, so a second call, as when
    // defaultPrinterAnswered passes on to defaultPrinterUnanswered, deletes null and does nothing.
    delete std::exchange(m_asking, nullptr);
}

void PrintJob::defaultPrinterAnswered(const PrintSystemAnswer& answer)
{
    endAsking();
    if (!answer.clientFound) {
        reportNotTaken(QStringLiteral("este equipo no tiene el sistema de impresión CUPS"));
        return;
    }
    const std::optional<PrinterList> printers = PrinterList::fromLpstat(answer.output);
    // Output that cannot be read as a printer list counts as no answer.
    if (!printers) {
        defaultPrinterUnanswered();
    } else if (!printers->serverRunning) {
        reportNotTaken(QStringLiteral("el servidor de impresión de este equipo no está en marcha"));
    } else if (printers->defaultName.isEmpty()) {
        reportNotTaken(QStringLiteral("no hay ninguna impresora disponible"));
    } else {
        // One copy, and the printer's state is kept for the remark reportTaken adds.
        m_choice = {printers->defaultName, 1, printers->stateOf(printers->defaultName)};
        submit();
    }
}

void PrintJob::defaultPrinterUnanswered()
{
    endAsking();
    reportNotTaken(QStringLiteral("el sistema de impresión no responde"));
}

void PrintJob::submit()
{
    ask(m_client.submit({m_choice.printer, m_choice.copies, m_media, m_file}), &PrintJob::submissionAnswered,
        &PrintJob::submissionUnanswered);
}

void PrintJob::submissionAnswered(const PrintSystemAnswer& answer)
{
    endAsking();
    if (!answer.clientFound) {
        reportNotTaken(QStringLiteral("este equipo no tiene el sistema de impresión CUPS"));
        return;
    }
    const QString jobId = platform::PrintSubmission::jobIdIn(answer.output);
    // Both signs are needed: an exit code of 0 without a job id is handled as a refusal, since
    // there would be no id to show the user.
    if (answer.exitCode == 0 && !jobId.isEmpty()) {
        reportTaken(jobId);
        return;
    }
    // The client's own words do not tell a stopped server from a printer that is gone: the print
    // system is asked how it stands now.
    m_clientSaid = answer.errors;
    ask(m_client.printers(), &PrintJob::refusalExplained, &PrintJob::refusalUnexplained);
}

// Ended at once: a client left to hand the job over later could print it unsaid.
void PrintJob::submissionUnanswered()
{
    endAsking();
    // Set before the message opens, so that the file stays even if the job is destroyed while the
    // box is still up.
    m_fileKept = true;
    deleteLater();
    platform::dialogs().MsgBox(
        QStringLiteral("El sistema de impresión no respondió en %1 segundos al recibir el trabajo para «%2»: puede que "
                       "se imprima o no. Revise la cola de la impresora antes de volver a imprimir. El PDF se guardó "
                       "en %3.")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(PrintSystemQuery::Patience).count())
            .arg(m_choice.printer, shownPath(m_file)));
}

void PrintJob::refusalExplained(const PrintSystemAnswer& answer)
{
    endAsking();
    reportNotTaken(whyRefused(PrinterList::fromLpstat(answer.output)));
}

void PrintJob::refusalUnexplained()
{
    endAsking();
    reportNotTaken(whyRefused(std::nullopt));
}

// Goes from the widest cause to the narrowest: a stopped server, then a missing printer, then one
// that takes no jobs. Without a list, or when none of these fits, the general sentence is used,
// with the client's own words in brackets if it gave any.
QString PrintJob::whyRefused(const std::optional<PrinterList>& printers) const
{
    const QString& printer = m_choice.printer;
    if (printers && !printers->serverRunning)
        return QStringLiteral("el servidor de impresión de este equipo no está en marcha");
    if (printers && !printers->names.contains(printer))
        return QStringLiteral("la impresora «%1» ya no está en el sistema de impresión").arg(printer);
    if (printers && printers->stateOf(printer) == PrinterList::State::NotAccepting)
        return QStringLiteral("la impresora «%1» no acepta trabajos").arg(printer);
    const QString refused = QStringLiteral("el sistema de impresión no aceptó el trabajo para «%1»").arg(printer);
    // One arg call fills both places, so a "%1" inside the client's words is not taken for a
    // placeholder.
    return m_clientSaid.isEmpty() ? refused : QStringLiteral("%1 (%2)").arg(refused, m_clientSaid);
}

void PrintJob::reportTaken(const QString& jobId)
{
    const QString taken =
        m_choice.copies > 1
            ? QStringLiteral("El sistema de impresión recibió el trabajo %1 para «%2» (%3 copias).")
                  .arg(jobId, m_choice.printer)
                  .arg(m_choice.copies)
            : QStringLiteral("El sistema de impresión recibió el trabajo %1 para «%2».").arg(jobId, m_choice.printer);
    // The deletion waits until control is back in the event loop, so m_choice can still be read
    // below.
    deleteLater();
    platform::dialogs().MsgBox(taken + whenItPrints(m_choice.state));
}

// The file stays, under its own name, so the user can still print it by hand.
void PrintJob::reportNotTaken(const QString& reason)
{
    m_fileKept = true;
    deleteLater();
    platform::dialogs().MsgBox(
        QStringLiteral("No se imprimió nada: %1. El PDF se guardó en %2.").arg(reason, shownPath(m_file)));
}

} // namespace Printing
