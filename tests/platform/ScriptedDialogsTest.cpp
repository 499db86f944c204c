/*
 * Checks the scripted dialogs that other tests rely on, each test with an instance of its own. A
 * test queues answers, calls the dialogs as the program would, and compares the results, the
 * recorded texts and the answers left over. A call with no answer queued, or one of another kind,
 * must raise a non-fatal failure and come back cancelled, so these failures are caught and matched
 * by their text.
 */
#include "ScriptedDialogs.h"
#include "QtTestPrinters.h"


#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using Answer = platform::Dialogs::Answer;

platform::Dialogs::Confirmation deleteConfirmation()
{
    // The first text is the message, which the failure of an unscripted question has to quote.
    return {QStringLiteral("¿Eliminar el paciente?"), QStringLiteral("No se puede deshacer."),
            QStringLiteral("Eliminar"), QStringLiteral("Cancelar"), QString()};
}

TEST(ScriptedDialogsTest, UnscriptedDialogFailsTheTestAndIsCancelled)
{
    ScriptedDialogs dialogs;
    // The starting values differ from a cancelled result, so the checks below prove that each call
    // assigned one.
    Answer answer = Answer::Action;
    QString chosen = QStringLiteral("not asked");
    std::optional<platform::PrintChoice> printer = platform::PrintChoice{};

    EXPECT_NONFATAL_FAILURE(answer = dialogs.confirm(deleteConfirmation()), "¿Eliminar el paciente?");
    EXPECT_EQ(answer, Answer::Cancel);

    EXPECT_NONFATAL_FAILURE(chosen = dialogs.saveFile({QStringLiteral("Respaldo"), QString(),
                                                       QStringLiteral("Solstra2.sqlite"), {}}),
                            "Solstra2.sqlite");
    EXPECT_EQ(chosen, QString());

    // Set again because the save dialog has just left it empty, which would hide an open dialog
    // that returned nothing.
    chosen = QStringLiteral("not asked");
    EXPECT_NONFATAL_FAILURE(chosen = dialogs.openFile({QStringLiteral("Abrir PDF"), QString(), QString(), {}}),
                            "Abrir PDF");
    EXPECT_EQ(chosen, QString());

    EXPECT_NONFATAL_FAILURE(printer = dialogs.printDialog(), "print dialog");
    EXPECT_FALSE(printer);
}

TEST(ScriptedDialogsTest, DialogOfAnotherKindThanTheNextAnswerFailsAndLeavesTheAnswer)
{
    ScriptedDialogs dialogs;
    dialogs.expectSaveFile(QStringLiteral("/tmp/copia.sqlite"));

    Answer answer = Answer::Action;
    EXPECT_NONFATAL_FAILURE(answer = dialogs.confirm(deleteConfirmation()), "save dialog");
    EXPECT_EQ(answer, Answer::Cancel);
    // The mismatched call did not use up the queued answer.
    EXPECT_EQ(dialogs.unusedAnswers(), QStringList{QStringLiteral("save dialog choosing \"/tmp/copia.sqlite\"")});
}

TEST(ScriptedDialogsTest, AnswersInTheOrderScriptedAndRecordsWhatWasShown)
{
    ScriptedDialogs dialogs;
    dialogs.expectConfirm(Answer::Alternate);
    dialogs.expectPrintDialog(true, {QStringLiteral("Consultorio"), 2});
    dialogs.expectConfirm(Answer::Action);
    dialogs.expectOpenFile(QString());

    // A message box takes no answer from the queue: the next confirmation still gets the first
    // one.
    dialogs.MsgBox(QStringLiteral("Backup finished."));
    EXPECT_EQ(dialogs.confirm(deleteConfirmation()), Answer::Alternate);
    const std::optional<platform::PrintChoice> printer = dialogs.printDialog();
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->printer, QStringLiteral("Consultorio"));
    EXPECT_EQ(printer->copies, 2);
    EXPECT_EQ(dialogs.confirm({QStringLiteral("¿Borrar todo?"), {}, {}, {}, {}}), Answer::Action);
    EXPECT_EQ(dialogs.openFile({}), QString());

    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Backup finished.")});
    ASSERT_EQ(dialogs.confirmations().size(), 2);
    EXPECT_EQ(dialogs.confirmations()[1].message, QStringLiteral("¿Borrar todo?"));
    EXPECT_EQ(dialogs.unusedAnswers(), QStringList());
}

} // namespace
