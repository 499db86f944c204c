#pragma once

#include "platform/PrintChoice.h"
#include "platform/PrintSystemClient.h"

#include <QObject>
#include <QString>

#include <optional>

namespace platform {
class PrintSystemQuery;
struct PrintSystemAnswer;
struct PrinterList;
} // namespace platform

namespace Printing {

// One printout on its way to the print system, which it asks in child processes while the window
// goes on: the default printer when none was chosen, then the job handed over; and, when the job
// was refused, why. The user is told the outcome: the job's id and printer, or why nothing printed
// and where the PDF was kept. The job owns its file, a copy of the printout no later printout
// takes, and removes it unless the user was told it was kept. A job ends itself once the user was
// told; quitting ends it and its client at once.
class PrintJob : public QObject {
    Q_OBJECT
public:
    // `file` the job's own copy of the printout, `media` its paper (PrintSubmission::mediaFor).
    PrintJob(const QString& file, const QString& media, const std::optional<platform::PrintChoice>& choice,
             QObject* parent);
    ~PrintJob() override;

private:
    using AnswerStep = void (PrintJob::*)(const platform::PrintSystemAnswer&);
    using NoAnswerStep = void (PrintJob::*)();

    // Asks the print system, ending the question before; the answer is taken once the client's
    // signal has returned, so that each step may end the question it was answered by.
    void ask(const platform::PrintSystemCommand& command, AnswerStep answered, NoAnswerStep unanswered);
    void endAsking();

    void defaultPrinterAnswered(const platform::PrintSystemAnswer& answer);
    void defaultPrinterUnanswered();
    void submit();
    void submissionAnswered(const platform::PrintSystemAnswer& answer);
    void submissionUnanswered();
    void refusalExplained(const platform::PrintSystemAnswer& answer);
    void refusalUnexplained();
    QString whyRefused(const std::optional<platform::PrinterList>& printers) const;
    void reportTaken(const QString& jobId);
    void reportNotTaken(const QString& reason);

    const platform::PrintSystemClient m_client;
    const QString m_file;
    const QString m_media;
    platform::PrintChoice m_choice;
    platform::PrintSystemQuery* m_asking = nullptr;
    QString m_clientSaid; // why the client said the job was refused
    bool m_fileKept = false;
};

} // namespace Printing
