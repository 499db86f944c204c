#pragma once

#include <memory>
#include <utility>

namespace platform {

// One process-wide instance of a platform service. The application installs the real
// implementation at start-up; tests install their doubles and get the previous one back.
template <typename Service>
class ServiceSlot {
public:
    static Service* get() { return slot().get(); }

    // The installed service; an instance of Real is installed first when none is.
    template <typename Real>
    static Service& getOrInstall()
    {
        if (!slot())
            slot() = std::make_unique<Real>();
        return *slot();
    }

    static std::unique_ptr<Service> install(std::unique_ptr<Service> service)
    {
        std::swap(slot(), service);
        return service;
    }

private:
    static std::unique_ptr<Service>& slot()
    {
        static std::unique_ptr<Service> instance;
        return instance;
    }
};

} // namespace platform
