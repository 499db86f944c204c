#include "app/DeleteConfirmation.h"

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

} // namespace DeleteConfirmation
