/*
 * A static front for the physics world and its settings. Settings are stored in the module state,
 * so they can be changed before a world exists, and changes to gravity or the layer matrix are
 * also pushed to a live world. Apart from Simulate, nothing here creates a world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask layerMask) {
    PhysicsWorld* world = PhysicsWorld::IfExists();
    // Without a world there is nothing to hit, so a default result is returned.
    return world ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Settings().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Settings().queriesHitTriggers = hit; }

glm::vec2 Physics2D::gravity() { return PhysicsWorld::Settings().gravity; }
void Physics2D::SetGravity(glm::vec2 gravity) {
    PhysicsWorld::Settings().gravity = gravity;
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->GravityChanged();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    auto& masks = PhysicsWorld::Settings().collisionMasks;
    // Layers wrap into 0 to 31, so 33 means layer 1.
    const auto a = static_cast<std::size_t>(layerA & 31), b = static_cast<std::size_t>(layerB & 31);
    if (ignore) {
        // The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of
        // row 5.
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
    // Fixtures that already touch keep their contact until Box2D is told to filter them again.
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // One row is enough, because IgnoreLayerCollision writes both.
    return !((PhysicsWorld::Settings().collisionMasks[static_cast<std::size_t>(layerA & 31)] >> (layerB & 31)) & 1u);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    return LayerMask{PhysicsWorld::Settings().collisionMasks[static_cast<std::size_t>(layer & 31)]};
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->SyncTransforms(0.0f);
}

// Creates the world if needed. A call made while a step is running does nothing.
void Physics2D::Simulate(float seconds) { PhysicsWorld::Get().Step(seconds); }

}  // namespace engine
