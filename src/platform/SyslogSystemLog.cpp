#include "platform/SyslogSystemLog.h"

#include <syslog.h>

namespace platform {

namespace {
// openlog() keeps the pointer, so the identity must live as long as the process.
constexpr char identity[] = "solstra";
} // namespace

SyslogSystemLog::SyslogSystemLog()
{
    openlog(identity, LOG_PID, LOG_USER);
}

SyslogSystemLog::~SyslogSystemLog()
{
    closelog();
}

void SyslogSystemLog::write(const QString& line)
{
    // Every line the program logs reports a problem; "%s" keeps a '%' in the line literal.
    syslog(LOG_WARNING, "%s", line.toUtf8().constData());
}

} // namespace platform
