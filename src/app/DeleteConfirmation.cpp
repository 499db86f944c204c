#include "app/DeleteConfirmation.h"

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

} // namespace DeleteConfirmation
