/*
 * Gives access to the dialogs through their service slot; installDialogs takes over ownership of
 * the implementation passed to it.
 */
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"
#include "platform/ServiceSlot.h"

namespace platform {

Dialogs& dialogs()
{
    return ServiceSlot<Dialogs>::getOrInstall<QtDialogs>();
}

std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> dialogs)
{
    return ServiceSlot<Dialogs>::install(std::move(dialogs));
}

} // namespace platform
