#pragma once

#include <QDate>
#include <QDateTime>
#include <memory>

namespace platform {

// "Now" for every date the program writes or computes, so tests can pin time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
    QDate today() const { return now().date(); }
};

Clock& clock();
std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> clock);

} // namespace platform
