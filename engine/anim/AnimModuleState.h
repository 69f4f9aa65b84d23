#pragma once
// The animation module's process-wide state: the skeleton animations that are awake, which the
// renderer draws. ResetEngine empties the list.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentList.h"

namespace engine {

struct AnimModuleState {
    static AnimModuleState& Get();
    void Reset();

    ComponentList<SkeletonAnimation> skeletonAnimations;
};

}  // namespace engine
