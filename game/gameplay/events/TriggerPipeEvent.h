#pragma once
// Published when the roll enters a pipe mouth: which pipe, and the roll to move out of another.
#include "engine/core/GameObject.h"
#include "game/gameplay/events/IEvent.h"

#include <string>

namespace game {

struct TriggerPipeEvent : IEvent {
    std::string namePipe;  // the entered mouth's object name
    engine::Ref<engine::GameObject> toiletPaper;
};

}  // namespace game
