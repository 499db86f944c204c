#pragma once

#include "platform/ServiceSlot.h"

#include <memory>

// Installs a stand-in for a platform service while it lives, then puts back the one it replaced.
template <typename Service, typename StandIn>
class ServiceOverride {
public:
    explicit ServiceOverride(std::unique_ptr<StandIn> standIn)
        : standIn_(*standIn)
        , replaced_(platform::ServiceSlot<Service>::install(std::move(standIn)))
    {
    }

    ~ServiceOverride() { platform::ServiceSlot<Service>::install(std::move(replaced_)); }

    ServiceOverride(const ServiceOverride&) = delete;
    ServiceOverride& operator=(const ServiceOverride&) = delete;

    StandIn& standIn() const { return standIn_; }

private:
    StandIn& standIn_;
    std::unique_ptr<Service> replaced_;
};
