/*
 * Gives access to the desktop service through its slot, with QtDesktop as default; installDesktop
 * takes ownership of a replacement.
 */
#include "platform/Desktop.h"

#include "platform/QtDesktop.h"
#include "platform/ServiceSlot.h"

namespace platform {

Desktop& desktop()
{
    return ServiceSlot<Desktop>::getOrInstall<QtDesktop>();
}

std::unique_ptr<Desktop> installDesktop(std::unique_ptr<Desktop> desktop)
{
    return ServiceSlot<Desktop>::install(std::move(desktop));
}

} // namespace platform
