#pragma once
// Records solid contacts as they begin and end inside a step, and keeps triggers out of Box2D's
// contact solver (the trigger tracker finds them along the swept path instead).
#include "engine/physics/PhysicsEvent.h"

#include <box2d/box2d.h>

namespace engine {

class PhysicsWorld;

class ContactEvents final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactEvents(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Each pose a moving body has at a contact becomes part of the path the trigger sweep follows.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    void Record(b2Contact* contact, PhysicsEvent::Kind kind);

    PhysicsWorld& world_;
};

}  // namespace engine
