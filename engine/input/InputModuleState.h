#pragma once
// The input module's process-wide state: the one source of pointer and keys the backends and
// drivers feed, and the joysticks that are enabled, polled each frame from it. Both join the
// player loop's input phase when the state is first made (RegisterInputSystems, at boot, makes it
// before the first frame); their player-loop reset hooks let go of the pointer, the keys and the
// joysticks wherever the runtime resets (ResetEngine).
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"

#include <vector>

namespace engine {

struct InputModuleState {
    // Inline: the hot paths that reach it (every pointer read) pay one guarded load.
    static InputModuleState& Get() {
        static InputModuleState state;
        return state;
    }
    InputSource source;
    std::vector<Ref<FloatingJoystick>> joysticks;

private:
    InputModuleState();
};

// Joins the pointer and the joysticks to the player loop; called once by RegisterEngineComponents.
void RegisterInputSystems();

}  // namespace engine
