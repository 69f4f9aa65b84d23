/*
 * Calls each engine module's registration in one fixed sequence, from tweens to UI. The place of
 * the input calls here does not decide who sees a press first; the InputOrder numbers do.
 */
#include "engine/modules/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ContentAssets.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenModuleState.h"
#include "engine/ui/UIComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterTweenSystem();
    RegisterContentAssets();
    RegisterInputComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
}

}  // namespace engine
