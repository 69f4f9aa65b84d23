/*
 * Turns the switched outcome into an already completed task, so the first poll finds it finished.
 * Unavailable is a normal result, not a fault; only Raises gives a faulted task.
 */
#include "engine/standins/ServiceDependencies.h"

namespace engine {

PlatformTask<DependencyStatus> LocalServiceDependencies::CheckAndFixDependenciesAsync() {
    switch (outcome_.load()) {
        case Outcome::Available: return PlatformTask<DependencyStatus>::FromResult(DependencyStatus::Available);
        case Outcome::Unavailable:
            return PlatformTask<DependencyStatus>::FromResult(DependencyStatus::UnavailableMissing);
        case Outcome::Raises: break;
    }
    return PlatformTask<DependencyStatus>::FromError("dependency check failed (switched to fail)");
}

}  // namespace engine
