#include "engine/physics/ContactEvents.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {
namespace {

void RecordPose(b2Body* b) {
    if (b->GetType() != b2_dynamicBody) return;
    PhysicsBody* pb = BodyOf(b);
    const b2Transform& xf = b->GetTransform();
    const b2Transform& last = pb->path.empty() ? pb->start : pb->path.back();
    if (SamePose(xf, last)) return;
    pb->path.push_back(xf);
}

// Contact points and normal (from a to b) of a contact that has just begun; returns where the
// relative velocity is read: the first point, or the centre of a's body when there is none.
b2Vec2 FillContacts(b2Contact* contact, PhysicsEvent& e) {
    b2Vec2 at = contact->GetFixtureA()->GetBody()->GetWorldCenter();
    const int count = contact->GetManifold()->pointCount;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.contactCount = std::min(count, 2);
    for (int i = 0; i < e.contactCount; ++i)
        e.contacts[static_cast<std::size_t>(i)] = {ToGlm(wm.points[i]), ToGlm(wm.normal), wm.separations[i]};
    if (count > 0) at = wm.points[0];
    return at;
}

}  // namespace

bool ContactEvents::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return world_.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

void ContactEvents::BeginContact(b2Contact* contact) { Record(contact, PhysicsEvent::Kind::CollisionEnter); }
void ContactEvents::EndContact(b2Contact* contact) { Record(contact, PhysicsEvent::Kind::CollisionExit); }

void ContactEvents::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!world_.inStep_) return;
    RecordPose(contact->GetFixtureA()->GetBody());
    RecordPose(contact->GetFixtureB()->GetBody());
}

void ContactEvents::Record(b2Contact* contact, PhysicsEvent::Kind kind) {
    // Outside the step a contact only ends because a collider left the world: that is silent.
    if (!world_.inStep_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    PhysicsEvent e{kind, Ref<Collider2D>(ca), Ref<Collider2D>(cb)};
    const bool enter = kind == PhysicsEvent::Kind::CollisionEnter;
    const b2Vec2 at = enter ? FillContacts(contact, e) : fa->GetBody()->GetWorldCenter();
    e.velocityA = ToGlm(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    e.velocityB = ToGlm(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
    world_.events_.push_back(e);
}

}  // namespace engine
