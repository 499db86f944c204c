#include "output/Print.h"

#include "output/PrintJob.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <poppler-qt6.h>

#include <memory>
#include <optional>
#include <utility>

namespace Printing {

namespace {

void reportUnreadable()
{
    platform::dialogs().MsgBox(QStringLiteral("Failed to read the PDF."));
}

// The paper of the PDF's first page; none when the file is no PDF that can be read.
std::optional<QString> mediaOf(const QString& file)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    if (!document || document->isLocked())
        return std::nullopt;
    // A job without pages would still put out a blank sheet.
    const std::unique_ptr<Poppler::Page> first = document->numPages() > 0 ? document->page(0) : nullptr;
    if (!first)
        return QString();
    const QSizeF size = first->pageSizeF();
    return platform::PrintSubmission::mediaFor(size.width(), size.height());
}

// A copy of the printout beside it, of its name and a suffix of its own, so that the next printout,
// written under the same name while this one is still on its way, neither changes what prints nor
// replaces the PDF kept for a job that was not taken. Empty, with the reason, when it cannot be made.
QString jobCopyOf(const QString& file, QString* error)
{
    const QFileInfo printout(file);
    QFile source(file);
    QTemporaryFile copy(printout.dir().filePath(printout.completeBaseName() + QStringLiteral("-XXXXXX.pdf")));
    copy.setAutoRemove(false);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return {};
    }
    if (!copy.open() || copy.write(source.readAll()) != source.size() || !copy.flush()) {
        *error = copy.errorString();
        copy.remove();
        return {};
    }
    return copy.fileName();
}

void start(const QString& file, const QString& media, const std::optional<platform::PrintChoice>& choice)
{
    QString error;
    const QString jobFile = jobCopyOf(file, &error);
    if (jobFile.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("No se imprimió nada: no se pudo preparar el trabajo (%1). El PDF "
                                                  "está en %2.")
                                       .arg(error, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
        return;
    }
    // The application owns the job, so that quitting ends it.
    new PrintJob(jobFile, media, choice, QCoreApplication::instance());
}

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
    const std::optional<QString> media = mediaOf(file);
    if (!media) {
        reportUnreadable();
        return;
    }
    if (media->isEmpty())
        return;
    std::optional<platform::PrintChoice> choice;
    if (showDialog) {
        choice = platform::dialogs().printDialog();
        if (!choice)
            return;
    }
    start(file, *media, choice);
}

void print(const QString& file, const platform::PrintChoice& choice)
{
    const std::optional<QString> media = mediaOf(file);
    if (!media)
        reportUnreadable();
    else if (!media->isEmpty())
        start(file, *media, choice);
}

} // namespace Printing
