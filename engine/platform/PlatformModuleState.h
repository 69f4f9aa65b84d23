#pragma once
// The platform module's process-wide state: the one ad that holds the screen (its claim, the
// decider, whether a pause notice is on its way). It outlives a runtime reset: an ad's owner
// releases its claim. The installed services and their fallbacks stay in Platform.cpp for now.
#include "engine/platform/AdScreen.h"

#include <cstdint>

namespace engine {

struct PlatformModuleState {
    static PlatformModuleState& Get();

    struct AdScreenState {
        std::uint64_t nextClaim = 1;
        std::uint64_t holder = 0;
        AdOnScreen ad;
        AdScreen::Decider decide;
        bool pausedForAd = false;
        bool inNotice = false;
    };
    AdScreenState adScreen;
};

}  // namespace engine
