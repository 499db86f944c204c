/*
 * Checks how the PDF layer reports trouble and how it starts pages on a template. Event_Error is
 * first called directly with each kind of event and answer, then real warnings and errors are
 * provoked through drawing calls. Each event adds a line to the system log, while a dialog appears
 * only if the document is not ignoring that kind of event. The last test writes a file and reads
 * its pages back.
 */
#include "SolstraTest.h"

#include "PdfReadBack.h"
#include "PdfTestFiles.h"

#include "output/MyDynaPDFMBS.h"

#include <QDir>

#include <optional>

namespace {

using Answer = platform::Dialogs::Answer;

// The type is a set of flags: without the warning flag the event counts as an error.
constexpr int Error = 0;
constexpr int Warning = pdf::WarningFlag;
const QString ErrorMessage = QStringLiteral("An error occurred while processing your PDF code.");
const QString WarningMessage = QStringLiteral("A warning occurred while processing your PDF code.");

using MyDynaPDFMBSTest = SolstraTest;

TEST_F(MyDynaPDFMBSTest, EachErrorOrWarningIsLoggedAndAnsweredAsTheUserChooses)
{
    // A result of 0 lets the work go on and -1 stops it. Ignoring covers warnings only, so an
    // error still asks. The last row adds another bit to show that the warning flag is tested by
    // itself and not by comparing the whole type.
    const struct {
        const char* name;
        int type;
        bool ignoringWarnings;
        std::optional<Answer> answer; // none: no dialog
        int result;
        bool ignoringAfter;
    } cases[] = {
        {"error, Continue", Error, false, Answer::Action, 0, false},
        {"error, Cancel", Error, false, Answer::Cancel, -1, false},
        {"error while ignoring warnings", Error, true, Answer::Action, 0, true},
        {"warning, Continue", Warning, false, Answer::Action, 0, false},
        {"warning, Ignore warnings", Warning, false, Answer::Alternate, 0, true},
        {"warning, Cancel", Warning, false, Answer::Cancel, -1, false},
        {"warning while ignoring warnings", Warning, true, std::nullopt, 0, true},
        {"warning among other flags", Warning | 0x10, true, std::nullopt, 0, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        MyDynaPDFMBS document;
        document.IgnoreWarnings = item.ignoringWarnings;
        if (item.answer)
            scriptedDialogs().expectConfirm(*item.answer);
        // The dialogs and the log are shared by all rows, so each row compares how much they have
        // grown.
        const qsizetype shownBefore = scriptedDialogs().confirmations().size();
        const qsizetype loggedBefore = systemLog().lines().size();

        EXPECT_EQ(document.Event_Error(-14, QStringLiteral("Font not found: \"Times\""), item.type), item.result);

        EXPECT_EQ(document.IgnoreWarnings, item.ignoringAfter);
        // The line is logged even when no dialog is shown.
        ASSERT_EQ(systemLog().lines().size(), loggedBefore + 1);
        EXPECT_EQ(systemLog().lines().last(), QStringLiteral("-14: Font not found: \"Times\""));
        ASSERT_EQ(scriptedDialogs().confirmations().size(), shownBefore + (item.answer ? 1 : 0));
        // Without a dialog of its own, the last confirmation would be that of an earlier row.
        if (!item.answer)
            continue;
        const platform::Dialogs::Confirmation& shown = scriptedDialogs().confirmations().last();
        const bool warning = (item.type & Warning) != 0;
        EXPECT_EQ(shown.message, warning ? WarningMessage : ErrorMessage);
        EXPECT_EQ(shown.explanation, QStringLiteral("-14: Font not found: \"Times\""));
        EXPECT_EQ(shown.icon, platform::Dialogs::Icon::Warning);
        EXPECT_EQ(shown.actionCaption, QStringLiteral("Continue"));
        EXPECT_EQ(shown.cancelCaption, QStringLiteral("Cancel"));
        // Only a warning offers the third choice, as an error cannot be ignored for the rest of
        // the document.
        EXPECT_EQ(shown.alternateCaption, warning ? QStringLiteral("Ignore warnings") : QString());
    }
}

TEST_F(MyDynaPDFMBSTest, AnEmptyMessageLeavesTheCodeAndTheColon)
{
    MyDynaPDFMBS document;
    scriptedDialogs().expectConfirm(Answer::Action);
    document.Event_Error(7, QString(), Error);
    // The blank after the colon stays too, both in the log and in the dialog.
    EXPECT_EQ(systemLog().lines(), QStringList{QStringLiteral("7: ")});
    EXPECT_EQ(scriptedDialogs().confirmations().last().explanation, QStringLiteral("7: "));
}

TEST_F(MyDynaPDFMBSTest, IgnoringWarningsLastsForOneDocumentOnly)
{
    // Real warnings of the layer: a font that is not installed.
    const auto warnAboutAFont = [](MyDynaPDFMBS& document) {
        return document.SetFont(QStringLiteral("No Such Face"), 0, 12, true, 2);
    };
    MyDynaPDFMBS first;
    first.CreateNewPDF();
    // One answer serves the two calls that follow: Ignore warnings sets the flag on this document,
    // so the second warning passes without a dialog and SetFont still returns true.
    scriptedDialogs().expectConfirm(Answer::Alternate);
    EXPECT_TRUE(warnAboutAFont(first));
    EXPECT_TRUE(warnAboutAFont(first));
    scriptedDialogs().expectConfirm(Answer::Action);
    // An error still asks while warnings are ignored. The null image has nothing to draw, and
    // Continue does not turn the failed call into a success.
    EXPECT_FALSE(first.Append() && first.InsertPicture(QImage(), 0, 0, 10, 10));

    MyDynaPDFMBS second;
    second.CreateNewPDF();
    scriptedDialogs().expectConfirm(Answer::Cancel);
    // The new document starts with warnings on, so the same font asks again, and Cancel makes
    // SetFont return false.
    EXPECT_FALSE(warnAboutAFont(second));

    QStringList shown;
    for (const platform::Dialogs::Confirmation& confirmation : scriptedDialogs().confirmations())
        shown << confirmation.message;
    EXPECT_EQ(shown, (QStringList{WarningMessage, ErrorMessage, WarningMessage}));
    // Three warnings and one error are logged against three dialogs, as the ignored warning is
    // logged too.
    EXPECT_EQ(systemLog().lines().size(), 4);
}

TEST_F(MyDynaPDFMBSTest, PagesBeginOnTheTemplatesFirstAndSecondPage)
{
    const QString templateFile = QDir(homePath()).filePath(QStringLiteral("formato_carta.pdf"));
    const QString output = QDir(homePath()).filePath(QStringLiteral("IMG0001.pdf"));
    ASSERT_TRUE(PdfTestFiles::writePages(templateFile, {QStringLiteral("Primera"), QStringLiteral("Segunda")}));

    MyDynaPDFMBS document;
    document.CreateNewPDF(output);
    // The template is opened after the document is created and before its first page, which
    // already needs it.
    document.OpenImportFile(templateFile, 0, QString());
    document.StartFirstPage();
    document.StartNewPage();
    document.StartNewPage();
    // StartNewPage was called twice with a page still open, so only the last page is ended by hand
    // before the file is closed.
    document.EndPage();
    ASSERT_TRUE(document.CloseFile());

    const PdfReadBack pdf(output);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(pdf.text(0), QStringLiteral("Primera"));
    EXPECT_EQ(pdf.text(1), QStringLiteral("Segunda"));
    // The template has two pages, and the third page of the document takes the second one again.
    EXPECT_EQ(pdf.text(2), QStringLiteral("Segunda"));
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

} // namespace
