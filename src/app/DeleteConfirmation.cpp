/*
 * Puts delete questions to the user and, in askAndDelete, carries the deletion out as well. ask
 * and askYesNo differ only in captions and icon, both going through confirmed, while askAndDelete
 * adds a transaction on the practice database after a yes.
 */
#include "app/DeleteConfirmation.h"

#include "app/App.h"
#include "platform/Dialogs.h"

namespace DeleteConfirmation {

namespace {

bool confirmed(const QString& message, const QString& explanation, const QString& action, const QString& cancel,
               platform::Dialogs::Icon icon)
{
    platform::Dialogs::Confirmation question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = action;
    question.cancelCaption = cancel;
    question.icon = icon;
    question.defaultAnswer = platform::Dialogs::Answer::Cancel; // Return never deletes
    // Any answer other than Action counts as a no.
    return platform::dialogs().confirm(question) == platform::Dialogs::Answer::Action;
}

} // namespace

bool ask(const QString& message, const QString& explanation)
{
    return confirmed(message, explanation, QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
                     platform::Dialogs::Icon::Warning);
}

bool askYesNo(const QString& message, const QString& explanation)
{
    return confirmed(message, explanation, QStringLiteral("Si"), QStringLiteral("No"), platform::Dialogs::Icon::Question);
}

bool askAndDelete(const QString& message, const QString& explanation, const QString& failure,
                  const std::function<bool()>& remove)
{
    if (!ask(message, explanation))
        return false;
    // A returned text is the reason the transaction was refused; none means it went through.
    // Callers get false for a cancelled question as well as for a refusal, which has been shown by
    // then.
    if (const std::optional<QString> refusal = app().QelDB.SQLInTransaction(remove)) {
        platform::dialogs().MsgBox(failure + *refusal);
        return false;
    }
    return true;
}

} // namespace DeleteConfirmation
