#pragma once

#include <QString>
#include <memory>

namespace platform {

// One line to the system log (syslog / journal).
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(const QString& line) = 0;
};

SystemLog& systemLog();
std::unique_ptr<SystemLog> installSystemLog(std::unique_ptr<SystemLog> log);

} // namespace platform
