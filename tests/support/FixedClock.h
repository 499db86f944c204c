#pragma once

#include "platform/Clock.h"

// A clock that shows the time the test set, until it sets another.
class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(const QDateTime& now) : now_(now) {}

    void setNow(const QDateTime& now) { now_ = now; }
    QDateTime now() const override { return now_; }

private:
    QDateTime now_;
};
