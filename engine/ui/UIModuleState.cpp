/*
 * Resets part of the shared UI state; systemJoined stays set, so UISystem::Ensure does not add its
 * loop system and overlay twice.
 */
#include "engine/ui/UIModuleState.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void UIModuleState::Reset() {
    EventSystem::Reset();
    canvases.Clear();
    Screen::ResetSafeArea();
}

}  // namespace engine
