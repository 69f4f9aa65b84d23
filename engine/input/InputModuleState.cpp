#include "engine/input/InputModuleState.h"

#include <algorithm>

namespace engine {

InputModuleState::InputModuleState() {
    PlayerLoop::AddSystem(
        LoopPhase::Input, InputOrder::kPointer, [] { Get().source.BeginFrame(); }, [] { Get().source.Reset(); })
        .KeepForProcess();
    // After the pointer state and the UI (see InputOrder): a press the UI took is not a drag.
    PlayerLoop::AddSystem(
        LoopPhase::Input, InputOrder::kJoystick,
        [] {
            InputModuleState& s = Get();
            std::erase_if(s.joysticks, [](const Ref<FloatingJoystick>& j) { return !j; });
            for (std::size_t i = 0; i < s.joysticks.size(); ++i)
                if (FloatingJoystick* j = s.joysticks[i].Get()) j->Poll(s.source);
        },
        [] { Get().joysticks.clear(); })
        .KeepForProcess();
}

void RegisterInputSystems() { InputModuleState::Get(); }

}  // namespace engine
