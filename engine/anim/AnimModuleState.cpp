#include "engine/anim/AnimModuleState.h"

namespace engine {

AnimModuleState& AnimModuleState::Get() {
    static AnimModuleState state;
    return state;
}

void AnimModuleState::Reset() { skeletonAnimations.Clear(); }

}  // namespace engine
