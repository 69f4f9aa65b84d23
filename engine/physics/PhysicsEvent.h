#pragma once
// A contact or trigger change recorded during a step and delivered after it.
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

#include <array>
#include <cstdint>

namespace engine {

struct PhysicsEvent {
    enum class Kind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    Kind kind;
    Ref<Collider2D> a, b;
    // Solid contacts only: points with the normal pointing from a to b, and the velocities of both
    // sides at the first point, before the solver responded.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    glm::vec2 velocityA{0.0f}, velocityB{0.0f};
};

}  // namespace engine
