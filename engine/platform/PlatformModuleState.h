#pragma once
// The platform module's process-wide state: the services the composition root installed, the
// inert ones that stand in for a service left empty, and the one ad that holds the screen (its
// claim, the decider, whether a pause notice is on its way). All of it outlives a runtime reset:
// the root installs and clears its services, an ad's owner releases its claim.
#include "engine/platform/AdScreen.h"
#include "engine/platform/InertServices.h"
#include "engine/platform/Platform.h"

#include <cstdint>

namespace engine {

struct PlatformModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static PlatformModuleState& Get() {
        static PlatformModuleState state;
        return state;
    }

    struct AdScreenState {
        std::uint64_t nextClaim = 1;
        std::uint64_t holder = 0;
        AdOnScreen ad;
        AdScreen::Decider decide;
        bool pausedForAd = false;
        bool inNotice = false;
    };
    PlatformServices services;
    InertServices fallbacks;
    AdScreenState adScreen;
};

}  // namespace engine
