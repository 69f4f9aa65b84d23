#pragma once
// Published a moment after a level was won or lost: the name of that state, "Won" or "Lost".
#include "game/gameplay/events/IEvent.h"

#include <string>

namespace game {

struct PanelUIEvent : IEvent {
    std::string PanelEventName;
};

}  // namespace game
