/*
 * Registers the per-frame tween update from the constructor, so the first Get() joins the player
 * loop and later calls add nothing more.
 */
#include "engine/tween/TweenModuleState.h"

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine {

TweenModuleState::TweenModuleState() {
    PlayerLoop::AddSystem(LoopPhase::Tweens, 0,
                          [] { TweenSystem::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime()); })
        .KeepForProcess();
}

void TweenModuleState::Reset() { tweens.Clear(); }

void RegisterTweenSystem() { TweenModuleState::Get(); }

}  // namespace engine
