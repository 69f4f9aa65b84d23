#pragma once
// Published when the roll comes back into the thrower after a bounce.
#include "game/gameplay/events/IEvent.h"

namespace game {

struct PaperHitEvent : IEvent {};

}  // namespace game
