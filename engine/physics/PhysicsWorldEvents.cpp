#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace engine {
namespace {

// The active and enabled components of the collider's object and, when it is elsewhere, of the
// object of the body it moves with; listed up front so that a callback may add or remove some.
template <class Call>
void SendTo(Collider2D& receiver, Call&& call) {
    GameObject* targets[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody2D* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        const auto& attached = go->components();
        // On the stack for the usual handful of components, so that delivering does not allocate;
        // a callback may deliver again (a collider leaving the world), so no shared scratch.
        constexpr std::size_t kOnStack = 16;
        std::array<Ref<Component>, kOnStack> local;
        std::vector<Ref<Component>> many;
        std::span<const Ref<Component>> components;
        if (attached.size() <= kOnStack) {
            std::copy(attached.begin(), attached.end(), local.begin());
            components = {local.data(), attached.size()};
        } else {
            many.assign(attached.begin(), attached.end());
            components = many;
        }
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) call(*c);
    }
}

// Each side sees the other: its collider, the velocity relative to it, normals pointing away from it.
void DeliverCollision(const PhysicsEvent& e, Collider2D& a, Collider2D& b) {
    std::array<ContactPoint2D, 2> forA = e.contacts, forB = e.contacts;
    for (auto& p : forA) p.normal = -p.normal;
    const Collision2D seenByA(&b, &a, e.velocityB - e.velocityA, forA, e.contactCount);
    const Collision2D seenByB(&a, &b, e.velocityA - e.velocityB, forB, e.contactCount);
    if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
        SendTo(a, [&](Component& c) { ComponentCalls::CollisionEnter(c, seenByA); });
        if (!b.IsDestroyed()) SendTo(b, [&](Component& c) { ComponentCalls::CollisionEnter(c, seenByB); });
    } else {
        SendTo(a, [&](Component& c) { ComponentCalls::CollisionExit(c, seenByA); });
        SendTo(b, [&](Component& c) { ComponentCalls::CollisionExit(c, seenByB); });
    }
}

void DeliverTrigger(const PhysicsEvent& e, Collider2D& a, Collider2D& b) {
    if (e.kind == PhysicsEvent::Kind::TriggerEnter) {
        SendTo(a, [&](Component& c) { ComponentCalls::TriggerEnter(c, b); });
        if (!b.IsDestroyed()) SendTo(b, [&](Component& c) { ComponentCalls::TriggerEnter(c, a); });
    } else {
        SendTo(a, [&](Component& c) { ComponentCalls::TriggerExit(c, b); });
        SendTo(b, [&](Component& c) { ComponentCalls::TriggerExit(c, a); });
    }
}

}  // namespace

void PhysicsWorld::Dispatch() {
    if (busy_ || dispatching_) return;
    dispatching_ = true;
    // Callbacks may add events (a collider leaving the world): they are delivered in this pass.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const PhysicsEvent e = events_[i];
        Deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(const PhysicsEvent& e) {
    Collider2D* a = e.a.GetEvenIfDestroyed();
    Collider2D* b = e.b.GetEvenIfDestroyed();
    if (!a || !b) return;
    const bool enter = e.kind == PhysicsEvent::Kind::CollisionEnter || e.kind == PhysicsEvent::Kind::TriggerEnter;
    // An enter whose collider has left the world since is stale; exits are always told.
    if (enter && (!a->registered_ || !b->registered_ || a->IsDestroyed() || b->IsDestroyed())) return;
    const bool collision = e.kind == PhysicsEvent::Kind::CollisionEnter || e.kind == PhysicsEvent::Kind::CollisionExit;
    if (collision)
        DeliverCollision(e, *a, *b);
    else
        DeliverTrigger(e, *a, *b);
}

}  // namespace engine
