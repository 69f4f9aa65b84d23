#include "engine/ui/UIModuleState.h"

#include "engine/ui/EventSystem.h"

namespace engine {

UIModuleState& UIModuleState::Get() {
    static UIModuleState state;
    return state;
}

void UIModuleState::Reset() {
    EventSystem::Reset();
    canvases.Clear();
    Screen::ResetSafeArea();
}

}  // namespace engine
