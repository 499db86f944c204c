#pragma once

#include "platform/Clock.h"

namespace platform {

// The computer's clock, in local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

} // namespace platform
