#pragma once
// The physics module's process-wide state: the world (made on first use, freed by ResetEngine),
// the settings a new world starts from, and whether the step is in the player loop.
// Trivially destructible on purpose: the world is not freed at exit, because colliders and
// bodies that are freed after it at exit still reach it to leave it.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct PhysicsModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static PhysicsModuleState& Get() {
        static PhysicsModuleState state;
        return state;
    }
    void Reset();

    PhysicsWorld* world = nullptr;  // owned; see above
    PhysicsSettings settings;
    bool stepJoined = false;
};

}  // namespace engine
