#include "app/DeleteConfirmation.h"

#include "app/App.h"
#include "platform/Dialogs.h"

namespace DeleteConfirmation {

bool ask(const QString& message, const QString& explanation)
{
    platform::Dialogs::Confirmation question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = QStringLiteral("Eliminar");
    question.cancelCaption = QStringLiteral("Cancelar");
    question.icon = platform::Dialogs::Icon::Warning;
    question.defaultAnswer = platform::Dialogs::Answer::Cancel; // Return never deletes
    return platform::dialogs().confirm(question) == platform::Dialogs::Answer::Action;
}

bool askAndDelete(const QString& message, const QString& explanation, const QString& failure,
                  const std::function<bool()>& remove)
{
    if (!ask(message, explanation))
        return false;
    if (const std::optional<QString> refusal = app().QelDB.SQLInTransaction(remove)) {
        platform::dialogs().MsgBox(failure + *refusal);
        return false;
    }
    return true;
}

} // namespace DeleteConfirmation
