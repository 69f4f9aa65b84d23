#pragma once
// Published when a level object exists and aiming is about to begin: the level number to show.
#include "game/gameplay/events/IEvent.h"

#include <string>

namespace game {

struct LoadMapEvent : IEvent {
    std::string levelText;  // decimal
};

}  // namespace game
