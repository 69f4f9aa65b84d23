#pragma once
// The analytics/configuration SDK's check that the device has what it needs (and its repair).
#include "engine/standins/PlatformTask.h"

#include <atomic>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

class IServiceDependencies {
public:
    virtual ~IServiceDependencies() = default;
    // Starts the check; the game polls the task once per frame until it has completed.
    virtual PlatformTask<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};

// The desktop stand-in: nothing to repair, so the check completes at once with the outcome set
// here; tests make it fail or raise.
class LocalServiceDependencies final : public IServiceDependencies {
public:
    enum class Outcome { Available, Unavailable, Raises };

    explicit LocalServiceDependencies(Outcome outcome = Outcome::Available) : outcome_(outcome) {}
    PlatformTask<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SetOutcome(Outcome outcome) { outcome_.store(outcome); }

private:
    std::atomic<Outcome> outcome_;
};

}  // namespace engine
