#pragma once
// The outside services the game talks to, behind small interfaces. The composition root chooses
// their desktop or test implementations and installs them; game code reaches them here.
#include "engine/platform/IHaptics.h"

#include <memory>

namespace game {

struct Services {
    // One vibration of N ms (the game manager's Vibrate).
    std::shared_ptr<engine::IHaptics> haptics;
    // Reachability, advertising, analytics and remote configuration join this list.

    // The services of the running game. Before a root installed any, every member is absent
    // and the callers carry on without it.
    static const Services& Current();
    static void Install(Services services);
    static void Clear();
};

}  // namespace game
