/*
 * Stands in for the dialogs without showing anything: texts are written out, and callers get the
 * results of a user who cancels, so they need no special case.
 */
#include "platform/UnattendedDialogs.h"

#include "platform/SystemLog.h"

#include <cstdio>

namespace platform {

namespace {

void keep(const QString& text)
{
    systemLog().write(text);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

void UnattendedDialogs::MsgBox(const QString& text)
{
    keep(text);
}

Dialogs::Answer UnattendedDialogs::confirm(const Confirmation& confirmation)
{
    // Message and explanation are joined so that the log gets them as one entry.
    keep(confirmation.message + QLatin1Char(' ') + confirmation.explanation);
    return Answer::Cancel;
}

QString UnattendedDialogs::openFile(const FileChoice&)
{
    return {};
}

QString UnattendedDialogs::saveFile(const FileChoice&)
{
    // An empty path is also what QtDialogs returns for a cancelled chooser.
    return {};
}

std::optional<PrintChoice> UnattendedDialogs::printDialog()
{
    return std::nullopt;
}

} // namespace platform
