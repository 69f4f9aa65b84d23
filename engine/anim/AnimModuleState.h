#pragma once
// The animation module's process-wide state: the skeleton animations that are awake, which the
// renderer draws. ResetEngine empties the list.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentList.h"

namespace engine {

struct AnimModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static AnimModuleState& Get() {
        static AnimModuleState state;
        return state;
    }
    void Reset();

    ComponentList<SkeletonAnimation> skeletonAnimations;
};

}  // namespace engine
