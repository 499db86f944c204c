/*
 * Keeps the process-wide system log in a service slot, which is filled with the syslog writer if
 * still empty when asked.
 */
#include "platform/SystemLog.h"

#include "platform/ServiceSlot.h"
#include "platform/SyslogSystemLog.h"

namespace platform {

SystemLog& systemLog()
{
    return ServiceSlot<SystemLog>::getOrInstall<SyslogSystemLog>();
}

std::unique_ptr<SystemLog> installSystemLog(std::unique_ptr<SystemLog> log)
{
    return ServiceSlot<SystemLog>::install(std::move(log));
}

} // namespace platform
