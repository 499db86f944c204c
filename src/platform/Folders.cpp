/*
 * Gives access to the special folders through their service slot, with SystemFolders as the
 * default and installFolders for substitutes.
 */
#include "platform/Folders.h"

#include "platform/ServiceSlot.h"
#include "platform/SystemFolders.h"

namespace platform {

Folders& folders()
{
    return ServiceSlot<Folders>::getOrInstall<SystemFolders>();
}

std::unique_ptr<Folders> installFolders(std::unique_ptr<Folders> folders)
{
    return ServiceSlot<Folders>::install(std::move(folders));
}

} // namespace platform
