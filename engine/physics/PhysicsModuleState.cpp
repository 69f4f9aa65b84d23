/*
 * Frees the physics world and puts the default settings back.
 */
#include "engine/physics/PhysicsModuleState.h"

#include <type_traits>

namespace engine {

static_assert(std::is_trivially_destructible_v<PhysicsModuleState>);

// stepJoined stays set because the step's loop system is kept for the process; clearing it would
// add the system twice.
void PhysicsModuleState::Reset() {
    delete world;
    world = nullptr;
    settings = PhysicsSettings{};
}

}  // namespace engine
