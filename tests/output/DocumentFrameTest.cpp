/*
 * Runs DocumentFrame from construction to close and reads the resulting PDF back. The fixture
 * gives each test a data folder of its own with a one-page template, whose text shows in the
 * read-back whether it lies under the page. Answers to dialogs are queued before the step that
 * asks for them, and afterwards the tests compare the dialogs shown, the system log and the text
 * of the pages. The letterhead mode is a global variable, so the tests that depend on it set it
 * before making the frame.
 */
#include "SolstraTest.h"

#include "PdfReadBack.h"
#include "PrivatePrintServer.h"
#include "PdfTestFiles.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "output/DocumentFrame.h"
#include "platform/Folders.h"

#include <QDir>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using Answer = platform::Dialogs::Answer;

// The dialog says only whether it was an error or a warning; the code and the details are looked
// up in the system log.
const QString ErrorMessage = QStringLiteral("An error occurred while processing your PDF code.");
const QString WarningMessage = QStringLiteral("A warning occurred while processing your PDF code.");

class DocumentFrameTest : public SolstraTest {
protected:
    void SetUp() override
    {
        SolstraTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the set-up would go on with a half-made environment.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dataFolder.isValid());
        // The frame looks for its template in this folder, so it has to point to the temporary one
        // before a frame is made.
        app().Carpeta = m_dataFolder.path();
        ASSERT_TRUE(PdfTestFiles::writePages(QDir(app().Carpeta).filePath(QStringLiteral("receta.pdf")),
                                             {QStringLiteral("Membrete")}));
    }

    static FrameSettings prescription()
    {
        // The output name, the template name and two flags, the last of which asks for the font
        // folder to be searched.
        return {QStringLiteral("REC0001.pdf"), QStringLiteral("receta.pdf"), false, false};
    }

    // What a layout does between opening and closing: one text item in the header box.
    static void drawItems(DocumentFrame& frame, const QString& text = QStringLiteral("Paciente"))
    {
        MyDynaPDFMBS& document = frame.document();
        document.SetFont(QStringLiteral("Times"), 0x19000000, 12, true, 2);
        document.WriteFTextEx(frame.logoFit().headerX, 300, frame.logoFit().fittedWidth, frame.logoFit().fittedHeight,
                              1, text);
    }

    // Closes the frame with the print dialog, which the user cancels; the file stays to be read.
    static void closeWithoutPrinting(DocumentFrame& frame, ScriptedDialogs& dialogs)
    {
        // The dialog comes up inside close, so its answer must be queued first.
        dialogs.expectPrintDialog(false);
        frame.close(true);
    }

    QStringList shownMessages() const
    {
        // Holds only the dialogs that ask for an answer; plain notices are kept apart in
        // messages().
        QStringList shown;
        for (const platform::Dialogs::Confirmation& confirmation : scriptedDialogs().confirmations())
            shown << confirmation.message;
        return shown;
    }

private:
    // The folder and the template in it are deleted with the fixture object, after each test.
    QTemporaryDir m_dataFolder;
};

TEST_F(DocumentFrameTest, APrintoutIsALetterPageInThePrivateTemporaryFolderAndIsPrinted)
{
    // The printer has to exist before the dialog's scripted answer names it.
    PrivatePrintServer server;
    ASSERT_EQ(server.errorString(), QString());
    ASSERT_TRUE(server.addPrinter(QStringLiteral("Consultorio"), PrivatePrintServer::Device::Catching));
    // An empty template name means that no template is looked for, so neither a notice nor an
    // error is expected.
    DocumentFrame frame({QStringLiteral("HC0001.pdf"), QString(), false, false});
    drawItems(frame);
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio")});
    frame.close(true);

    EXPECT_EQ(frame.outputFile(), QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("HC0001.pdf")));
    const PdfReadBack pdf(frame.outputFile());
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.pageCount(), 1);
    // US Letter, 8.5 × 11 inches at 72 points per inch.
    EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
    EXPECT_EQ(pdf.text(0), QStringLiteral("Paciente"));
    EXPECT_EQ(pdf.info(QStringLiteral("Subject")), QStringLiteral("Sanvora"));
    EXPECT_EQ(pdf.info(QStringLiteral("Producer")), QStringLiteral("Sanvora Solstra"));
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("Sanvora"));
    // The job reaches the printer on its own time, so the test waits for it and then reads the
    // caught copy as well as the file on disk.
    ASSERT_TRUE(server.waitForCaughtJobs(1));
    EXPECT_EQ(PdfReadBack(server.caughtJobs().first()).text(0), QStringLiteral("Paciente"));
    // The notice may come after close has returned, so the event loop is kept running for up to 20
    // seconds until it is there.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scriptedDialogs().messages().isEmpty(); }, 20'000));
    EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(
        QStringLiteral("El sistema de impresión recibió el trabajo Consultorio-")));
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

TEST_F(DocumentFrameTest, TheLetterheadModeDecidesWhatLiesUnderTheFirstPage)
{
    // Only M puts the template under the page, and its text is then read before the drawn item. C
    // and NM both give the drawn item alone, although the template file is there.
    const struct {
        const char* mode;
        QString text;
    } cases[] = {
        {"M", QStringLiteral("Membrete Paciente")},
        {"C", QStringLiteral("Paciente")},
        {"NM", QStringLiteral("Paciente")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.mode);
        Variables::cen_membretado = QString::fromLatin1(item.mode);
        DocumentFrame frame(prescription());
        drawItems(frame);
        closeWithoutPrinting(frame, scriptedDialogs());

        const PdfReadBack pdf(frame.outputFile());
        EXPECT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.text(0), item.text);
    }
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

TEST_F(DocumentFrameTest, AMissingTemplateIsSaidOnceBeforeTheLayoutGoesOnOnBlankPages)
{
    const QString templateFile = QDir(app().Carpeta).filePath(QStringLiteral("receta.pdf"));
    // Takes away the template that the set-up wrote, while the frame settings still name it.
    QFile::remove(templateFile);
    Variables::cen_membretado = QStringLiteral("M");
    DocumentFrame frame(prescription());
    // Checked before anything is drawn, so the notice must come while the frame is being made.
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("No se encontró la plantilla de página \"receta.pdf\" en la carpeta de datos %1: se "
                                         "imprime la página sin ella. Para imprimir con la plantilla, pon el archivo PDF "
                                         "en esa carpeta.")
                              .arg(QDir::toNativeSeparators(app().Carpeta))});
    drawItems(frame);
    // A second page would use the template too; the count of messages below shows that its absence
    // is not reported again.
    frame.beginFramePage();
    drawItems(frame, QStringLiteral("Sigue"));
    closeWithoutPrinting(frame, scriptedDialogs());

    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty()) << "no engine error for a file that is not there";
    EXPECT_TRUE(systemLog().lines().isEmpty());
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
    const PdfReadBack pdf(frame.outputFile());
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.text(0), QStringLiteral("Paciente"));
    EXPECT_EQ(pdf.text(1), QStringLiteral("Sigue"));
}

TEST_F(DocumentFrameTest, ATemplateThatIsThereButNoPdfIsReportedByTheEngineAndTheLayoutGoesOn)
{
    {
        // The enclosing block ends before the frame is made, so the file is closed and its bytes
        // are written when the engine opens it.
        QFile broken(QDir(app().Carpeta).filePath(QStringLiteral("receta.pdf")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("no es un PDF");
    }
    Variables::cen_membretado = QStringLiteral("M");
    // Whatever the user answers, even Cancel, the layout runs to its end and prints.
    scriptedDialogs().expectConfirm(Answer::Cancel);
    // One bad file causes two errors, so two answers are needed: the first for opening it, the
    // second for importing a page while no import file is open.
    scriptedDialogs().expectConfirm(Answer::Action);
    DocumentFrame frame(prescription());
    drawItems(frame);
    closeWithoutPrinting(frame, scriptedDialogs());

    EXPECT_EQ(shownMessages(), (QStringList{ErrorMessage, ErrorMessage}));
    ASSERT_EQ(systemLog().lines().size(), 2);
    EXPECT_TRUE(systemLog().lines()[0].startsWith(QStringLiteral("4: OpenImportFile: "))) << systemLog().lines()[0].toStdString();
    EXPECT_EQ(systemLog().lines()[1], QStringLiteral("4: ImportPageEx: no import file is open."));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    EXPECT_EQ(PdfReadBack(frame.outputFile()).text(0), QStringLiteral("Paciente"));
}

TEST_F(DocumentFrameTest, AnUnknownLetterheadModeGivesABlankPageAfterAWarning)
{
    // The template is present, but a mode other than the known ones does not use it; the warning
    // is raised by the frame and goes through the same dialog and log as those of the engine.
    Variables::cen_membretado = QStringLiteral("X");
    scriptedDialogs().expectConfirm(Answer::Action);
    DocumentFrame frame(prescription());
    drawItems(frame);
    closeWithoutPrinting(frame, scriptedDialogs());

    EXPECT_EQ(shownMessages(), QStringList{WarningMessage});
    EXPECT_EQ(systemLog().lines(),
              QStringList{QStringLiteral("7: The letterhead mode \"X\" is unknown; the page is left blank.")});
    EXPECT_EQ(PdfReadBack(frame.outputFile()).text(0), QStringLiteral("Paciente"));
}

TEST_F(DocumentFrameTest, EachPrintoutReplacesTheEarlierOne)
{
    Variables::cen_membretado = QStringLiteral("C");
    // Both rounds use the same output name, so the second frame writes to the path where the first
    // file still lies.
    for (const QString& text : {QStringLiteral("Primera"), QStringLiteral("Segunda")}) {
        DocumentFrame frame(prescription());
        drawItems(frame, text);
        closeWithoutPrinting(frame, scriptedDialogs());
    }
    const QString output = QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("REC0001.pdf"));
    EXPECT_EQ(PdfReadBack(output).text(0), QStringLiteral("Segunda"));
}

TEST_F(DocumentFrameTest, WithoutAPrivateTemporaryFolderTheLayoutRunsNothingIsWrittenAndTheReasonIsSaidOnce)
{
    const QString startedIn = QDir::currentPath();
    const QString missingTemporary = QDir(homePath()).filePath(QStringLiteral("no-such-folder"));
    const struct {
        const char* name;
        // Makes the private temporary folder unusable, each case in its own way, before the frame
        // is made.
        std::function<void()> refuse;
        QString reasonStart;
    } cases[] = {
        {"a file in the private folder's place",
         [] {
             const QString folder = platform::folders().privateTemporary();
             // An ASSERT in a lambda leaves only the lambda: a failure is recorded, but the case
             // still runs on. rmdir removes only an empty folder, which then makes room for a
             // plain file of the same name.
             ASSERT_TRUE(QDir().rmdir(folder));
             QFile planted(folder);
             ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
         },
         QStringLiteral("3: The temporary folder ")},
        {"TMPDIR naming a folder that does not exist",
         [&] {
             qputenv("TMPDIR", QFile::encodeName(missingTemporary));
             // Where a relative print folder would land.
             ASSERT_TRUE(QDir::setCurrent(homePath()));
         },
         QStringLiteral("3: There is no temporary folder to write into: %1 does not exist.").arg(missingTemporary)},
    };
    // Kept so that each case can put the variable back and the next one starts from the same
    // environment.
    const QByteArray temporary = qgetenv("TMPDIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.refuse();
        // The log and the dialogs add up over the cases, so the counts taken here mark where the
        // entries of this case begin.
        const qsizetype logged = systemLog().lines().size();
        const qsizetype shown = shownMessages().size();
        scriptedDialogs().expectConfirm(Answer::Action);
        DocumentFrame frame({QStringLiteral("NE0001.pdf"), QString(), false, false});
        drawItems(frame);
        // No print dialog is scripted, as there is no file to print; close still has to return
        // normally.
        frame.close(true);

        EXPECT_TRUE(frame.outputFile().isEmpty());
        EXPECT_EQ(shownMessages().mid(shown), QStringList{ErrorMessage});
        // value() gives an empty string when nothing was logged, so the check below fails instead
        // of reading past the end.
        const QString reason = systemLog().lines().value(logged);
        EXPECT_TRUE(reason.startsWith(c.reasonStart)) << reason.toStdString();
        EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << "no second report of a PDF never written";
        EXPECT_TRUE(QDir(homePath()).entryList({QStringLiteral("sanvora-*")}).isEmpty()) << "nothing in the working folder";
        qputenv("TMPDIR", temporary);
        // The working folder belongs to the whole process, so it is put back for the next case and
        // the tests that follow.
        ASSERT_TRUE(QDir::setCurrent(startedIn));
    }
}

TEST_F(DocumentFrameTest, TheLogoFitComesFromTheLogoPicture)
{
    DocumentFrame frame({QStringLiteral("HC0001.pdf"), QString(), false, false});
    const LogoFit& fit = frame.logoFit();
    // The width is the 612 points of the page less 50 on each side, and the header starts at (612
    // - 512) / 2 = 50.
    EXPECT_EQ(fit.fittedWidth, 512);
    EXPECT_EQ(fit.fittedHeight, 128);
    EXPECT_EQ(fit.headerX, 50);
    EXPECT_EQ(fit.insetX, 20);
}

TEST_F(DocumentFrameTest, TheFontFolderIsSearchedWhenTheLayoutAsksForIt)
{
    // The same settings serve both frames, so only the installed fonts make the difference between
    // them.
    const FrameSettings withFonts{QStringLiteral("REC0001.pdf"), QString(), false, true};

    // Before start-up has copied the fonts there is no folder to search: a warning.
    scriptedDialogs().expectConfirm(Answer::Action);
    { DocumentFrame beforeStartUp(withFonts); }
    // The frame was made and destroyed without close, so the search and its warning belong to its
    // construction.
    EXPECT_EQ(shownMessages(), QStringList{WarningMessage});
    EXPECT_TRUE(systemLog().lines().value(0).startsWith(QStringLiteral("5: AddFontSearchPath: The font folder ")));

    QString error;
    ASSERT_TRUE(FontInstaller::install(&error)) << error.toStdString();
    { DocumentFrame afterStartUp(withFonts); }
    // Still only the warning of the first frame: the second one found the folder.
    EXPECT_EQ(shownMessages().size(), 1);
}

} // namespace
