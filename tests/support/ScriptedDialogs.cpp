/*
 * The test queues answers through the expect methods before the program asks for them. Each dialog
 * that needs an answer first records its request, then calls takeAnswer with the kind it needs and
 * a text for the failure message. A missing or mismatched answer is reported as a non-fatal
 * GoogleTest failure, and the caller turns the empty result into a cancelled dialog, so the test
 * runs on.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

QString answerName(platform::Dialogs::Answer answer)
{
    switch (answer) {
    case platform::Dialogs::Answer::Action:
        return QStringLiteral("action");
    case platform::Dialogs::Answer::Cancel:
        return QStringLiteral("cancel");
    case platform::Dialogs::Answer::Alternate:
        return QStringLiteral("alternate");
    }
    // A new Answer value needs a case above, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace

void ScriptedDialogs::expectConfirm(Answer answer)
{
    answers_.emplace_back(answer);
}

void ScriptedDialogs::expectOpenFile(const QString& path)
{
    answers_.emplace_back(OpenFileAnswer{path});
}

void ScriptedDialogs::expectSaveFile(const QString& path)
{
    answers_.emplace_back(SaveFileAnswer{path});
}

void ScriptedDialogs::expectPrintDialog(bool accept, platform::PrintChoice choice)
{
    answers_.emplace_back(PrintDialogAnswer{accept, std::move(choice)});
}

QStringList ScriptedDialogs::unusedAnswers() const
{
    QStringList descriptions;
    for (const auto& answer : answers_)
        descriptions << describe(answer);
    return descriptions;
}

template <typename Kind>
std::optional<Kind> ScriptedDialogs::takeAnswer(const QString& dialog)
{
    if (answers_.empty()) {
        ADD_FAILURE() << "Unexpected " << dialog.toStdString() << ": no answer scripted";
        return std::nullopt;
    }
    // The front is left in place on a mismatch: with an open-file answer queued first, a
    // confirmation fails here, and so does the next one, until an open dialog takes that answer.
    if (!std::holds_alternative<Kind>(answers_.front())) {
        ADD_FAILURE() << "Unexpected " << dialog.toStdString() << ": the next scripted answer is a "
                      << describe(answers_.front()).toStdString();
        return std::nullopt;
    }
    // Moved out before pop_front(), which destroys the queued element.
    Kind answer = std::get<Kind>(std::move(answers_.front()));
    answers_.pop_front();
    return answer;
}

void ScriptedDialogs::MsgBox(const QString& text)
{
    messages_ << text;
}

platform::Dialogs::Answer ScriptedDialogs::confirm(const Confirmation& confirmation)
{
    confirmations_ << confirmation;
    return takeAnswer<Answer>(QStringLiteral("confirmation \"%1\" (\"%2\")")
                                  .arg(confirmation.message, confirmation.explanation))
        .value_or(Answer::Cancel);
}

QString ScriptedDialogs::openFile(const FileChoice& choice)
{
    fileChoices_ << choice;
    const auto answer = takeAnswer<OpenFileAnswer>(
        QStringLiteral("open dialog \"%1\" in %2").arg(choice.title, choice.folder));
    // A failed lookup gives the same empty path as a chooser scripted to be cancelled.
    return answer ? answer->path : QString();
}

QString ScriptedDialogs::saveFile(const FileChoice& choice)
{
    fileChoices_ << choice;
    const auto answer = takeAnswer<SaveFileAnswer>(QStringLiteral("save dialog \"%1\" for \"%2\" in %3")
                                                       .arg(choice.title, choice.suggestedName, choice.folder));
    return answer ? answer->path : QString();
}

std::optional<platform::PrintChoice> ScriptedDialogs::printDialog()
{
    const auto answer = takeAnswer<PrintDialogAnswer>(QStringLiteral("print dialog"));
    // A scripted refusal has already left the queue here, and any choice given with it is dropped.
    if (!answer || !answer->accept)
        return std::nullopt;
    return answer->choice;
}

QString ScriptedDialogs::describe(const ScriptedAnswer& answer)
{
    if (const auto* confirmation = std::get_if<Answer>(&answer))
        return QStringLiteral("confirmation answered with %1").arg(answerName(*confirmation));
    if (const auto* open = std::get_if<OpenFileAnswer>(&answer))
        return QStringLiteral("open dialog choosing \"%1\"").arg(open->path);
    if (const auto* save = std::get_if<SaveFileAnswer>(&answer))
        return QStringLiteral("save dialog choosing \"%1\"").arg(save->path);
    // The last kind is assumed, not tested: a kind added to ScriptedAnswer needs its own branch
    // above, or std::get throws.
    const auto& print = std::get<PrintDialogAnswer>(answer);
    return print.accept ? QStringLiteral("print dialog accepted") : QStringLiteral("print dialog cancelled");
}
