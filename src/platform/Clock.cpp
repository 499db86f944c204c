/*
 * Gives access to the program's clock through its service slot, with SystemClock as the default
 * implementation.
 */
#include "platform/Clock.h"

#include "platform/ServiceSlot.h"
#include "platform/SystemClock.h"

namespace platform {

Clock& clock()
{
    return ServiceSlot<Clock>::getOrInstall<SystemClock>();
}

std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> clock)
{
    return ServiceSlot<Clock>::install(std::move(clock));
}

} // namespace platform
