/*
 * Reads the current local date and time afresh on each call.
 */
#include "platform/SystemClock.h"

namespace platform {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace platform
