/*
 * Reports the PDF layer's errors to the log and the user, and begins pages on the open template.
 * The answer to the dialog becomes the return value that lets the failing operation go on or stops
 * it.
 */
#include "output/MyDynaPDFMBS.h"

#include "platform/Dialogs.h"
#include "platform/SystemLog.h"

int MyDynaPDFMBS::Event_Error(int ErrCode, const QString& ErrMessage, int ErrType)
{
    const QString report = QString::number(ErrCode) + QStringLiteral(": ") + ErrMessage;
    // Logged before the check for ignored warnings, so silenced ones still leave a trace.
    platform::systemLog().write(report);

    const bool warning = (ErrType & pdf::WarningFlag) != 0;
    if (warning && IgnoreWarnings)
        return 0;

    platform::Dialogs::Confirmation confirmation;
    confirmation.icon = platform::Dialogs::Icon::Warning;
    confirmation.message = warning ? QStringLiteral("A warning occurred while processing your PDF code.")
                                   : QStringLiteral("An error occurred while processing your PDF code.");
    confirmation.explanation = report;
    confirmation.actionCaption = QStringLiteral("Continue");
    confirmation.cancelCaption = QStringLiteral("Cancel");
    // Offered for warnings alone, so an error can never switch on IgnoreWarnings.
    if (warning)
        confirmation.alternateCaption = QStringLiteral("Ignore warnings");

    switch (platform::dialogs().confirm(confirmation)) {
    case platform::Dialogs::Answer::Action:
        return 0;
    case platform::Dialogs::Answer::Alternate:
        IgnoreWarnings = true;
        return 0;
    case platform::Dialogs::Answer::Cancel:
        return -1;
    }
    return 0;
}

void MyDynaPDFMBS::StartFirstPage()
{
    Append();
    ImportPageEx(1, 1.0, 1.0);
}

void MyDynaPDFMBS::StartNewPage()
{
    // The old page must end before the next is appended, as its waiting free texts are drawn on it
    // at its end.
    EndPage();
    Append();
    ImportPageEx(2, 1.0, 1.0);
    SetTextRect(130, 700, GetPageWidth() - 180, GetPageHeight() - 250);
}
