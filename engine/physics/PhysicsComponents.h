#pragma once
// Registers the physics module's authorable components (bodies and colliders).
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
