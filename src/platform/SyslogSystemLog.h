#pragma once

#include "platform/SystemLog.h"

namespace platform {

// Writes to syslog (and so to the journal) under the identity "solstra".
class SyslogSystemLog final : public SystemLog {
public:
    SyslogSystemLog();
    ~SyslogSystemLog() override;

    SyslogSystemLog(const SyslogSystemLog&) = delete;
    SyslogSystemLog& operator=(const SyslogSystemLog&) = delete;

    void write(const QString& line) override;
};

} // namespace platform
