/*
 * Forwards a reset to the runtime and then to the state object of each module, in a fixed order.
 */
#include "engine/modules/EngineReset.h"

#include "engine/anim/AnimModuleState.h"
#include "engine/audio/AudioModuleState.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsModuleState.h"
#include "engine/render/RenderModuleState.h"
#include "engine/tween/TweenModuleState.h"
#include "engine/ui/UIModuleState.h"

namespace engine {

void ResetEngine() {
    // Must come first: the objects it frees take their colliders and bodies out of the physics
    // world while that still exists.
    Runtime::Reset();
    TweenModuleState::Get().Reset();
    AnimModuleState::Get().Reset();
    RenderModuleState::Get().Reset();
    PhysicsModuleState::Get().Reset();
    AudioModuleState::Get().Reset();
    UIModuleState::Get().Reset();
}

}  // namespace engine
