#include "mainwindow/HandedOverWrites.h"

#include "app/App.h"
#include "app/PictureFileIntake.h"
#include "database/BackgroundRowSaves.h"
#include "database/BackgroundWriter.h"
#include "database/WriterWaitNotice.h"
#include "platform/Dialogs.h"

#include <QWidget>

#include <algorithm>

namespace HandedOverWrites {

namespace {

// What waits behind another program's lock is said while the window waits for it.
bool writerSettled()
{
    BackgroundWriter* writer = app().QelDB.IsOpen() ? app().QelDB.backgroundWriter() : nullptr;
    if (!writer)
        return true;
    const WriterWaitNotice notice(app().QelDB.lockWait(), *writer);
    return writer->settle();
}

// Typing whose save was refused after the user had left its record waits there to be stored
// again; closing would lose it.
bool refusedTypingLetGo(QWidget& window)
{
    const QList<BackgroundRowSaves*> saves = window.findChildren<BackgroundRowSaves*>();
    if (std::none_of(saves.cbegin(), saves.cend(), [](const BackgroundRowSaves* rows) { return rows->holdsRefused(); }))
        return true;
    platform::Dialogs::Confirmation question;
    question.message = QStringLiteral("Hay cambios que no se pudieron guardar.");
    question.explanation = QStringLiteral("Vuelve al registro para guardarlos de nuevo; si cierras ahora, se perderán.");
    question.actionCaption = QStringLiteral("Cerrar sin guardar");
    question.cancelCaption = QStringLiteral("Volver");
    question.defaultAnswer = platform::Dialogs::Answer::Cancel;
    return platform::dialogs().confirm(question) == platform::Dialogs::Answer::Action;
}

} // namespace

bool settled(QWidget& window)
{
    return writerSettled() && refusedTypingLetGo(window);
}

bool picturesStored(QWidget& window)
{
    for (PictureFileIntake* intake : window.findChildren<PictureFileIntake*>())
        intake->finish();
    return writerSettled();
}

} // namespace HandedOverWrites
