#pragma once
// The tween module's process-wide state: the one tween system, which joins the player loop when
// it is first made (RegisterTweenSystem, at boot, makes it before the first frame). ResetEngine
// frees every tween.
#include "engine/tween/TweenSystem.h"

namespace engine {

struct TweenModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static TweenModuleState& Get() {
        static TweenModuleState state;
        return state;
    }
    void Reset();

    TweenSystem tweens;

private:
    TweenModuleState();
};

// Joins the tween system to the player loop; called once by RegisterEngineComponents.
void RegisterTweenSystem();

}  // namespace engine
