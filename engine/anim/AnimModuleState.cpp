/*
 * Empties the list of awake skeleton animations for a reset.
 */
#include "engine/anim/AnimModuleState.h"

namespace engine {

void AnimModuleState::Reset() { skeletonAnimations.Clear(); }

}  // namespace engine
