/*
 * Owns the Box2D world and keeps it in line with the engine's bodies and colliders. Components
 * join and leave through Add and Remove, and changed colliders wait in a dirty list to be rebuilt.
 * A step syncs Transforms, runs Box2D, writes poses back, sweeps the triggers and then delivers
 * the events gathered on the way. The world is made on first use, while its settings live in the
 * module state and outlast it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsModuleState.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

PhysicsWorld::PhysicsWorld()
    : world_(ToB2(PhysicsModuleState::Get().settings.gravity)), contacts_(std::make_unique<ContactEvents>(*this)) {
    world_.SetContactListener(contacts_.get());
    world_.SetContactFilter(contacts_.get());
    // Keeps fast bodies from passing through static shapes within one step.
    world_.SetContinuousPhysics(true);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive nothing here: a reset frees them first, so only clear the back-pointers.
    for (Collider2D* c : colliders_) {
        // A collider that outlives this world then finds nothing to leave when its own Remove
        // runs.
        c->registered_ = false;
        c->body_ = nullptr;
        c->fixtures_.clear();
    }
    for (auto& pb : bodies_)
        if (pb->rigidbody) pb->rigidbody->body_ = nullptr;
    // Box2D holds plain pointers to contacts_, so they are cleared before the members are
    // destroyed.
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

void PhysicsWorld::EnsureRegistered() {
    PhysicsModuleState& state = PhysicsModuleState::Get();
    if (state.stepJoined) return;
    state.stepJoined = true;
    // The system looks the world up each time it runs, so it survives a reset and does nothing
    // while no world exists.
    PlayerLoop::AddSystem(LoopPhase::PhysicsStep, 0, [] {
        if (PhysicsWorld* world = IfExists()) world->Step(Time::fixedDeltaTime());
    }).KeepForProcess();
}

PhysicsWorld& PhysicsWorld::Get() {
    EnsureRegistered();
    // A reference to the stored pointer, so the new world below lands in the module state.
    PhysicsWorld*& world = PhysicsModuleState::Get().world;
    if (!world) world = new PhysicsWorld();
    return *world;
}

PhysicsWorld* PhysicsWorld::IfExists() { return PhysicsModuleState::Get().world; }

PhysicsSettings& PhysicsWorld::Settings() {
    EnsureRegistered();
    return PhysicsModuleState::Get().settings;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Reads the row of layerA; the shift brings the bit of layerB down to bit 0.
    return (PhysicsModuleState::Get().settings.collisionMasks[static_cast<std::size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
}

bool PhysicsWorld::QueriesHitTriggers() const { return PhysicsModuleState::Get().settings.queriesHitTriggers; }

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::GravityChanged() { world_.SetGravity(ToB2(PhysicsModuleState::Get().settings.gravity)); }

// ---- bodies ----------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::CreateBody(GameObject& object, Rigidbody2D* rigidbody) {
    // Held by unique_ptr so its address stays fixed when bodies_ grows; Box2D's user data and the
    // rigidbody both point to it.
    auto pb = std::make_unique<PhysicsBody>();
    pb->object = &object;
    pb->rigidbody = rigidbody;
    const Transform& t = object.transform();
    const glm::vec3 p = t.position();
    pb->position = {p.x, p.y};
    pb->angle = glm::radians(t.angle());
    pb->version = t.version();
    // InWorld also refuses NaN, but the angle has no range limit and needs its own finite check.
    if (!InWorld(pb->position) || !std::isfinite(pb->angle)) {
        Debug::LogError(fmt::format("physics: '{}' at ({}, {}) is outside the physics world (up to {} from the "
                                    "origin); its body starts at the origin",
                                    object.name(), p.x, p.y, limits::kMaxWorldCoordinate));
        pb->position = {0.0f, 0.0f};
        pb->angle = 0.0f;
    }

    b2BodyDef def;
    def.position = pb->position;
    def.angle = pb->angle;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(pb.get());
    if (rigidbody) {
        def.type = ToB2(rigidbody->bodyType_);
        def.gravityScale = rigidbody->gravityScale_;
        def.bullet = rigidbody->bullet_;
        def.fixedRotation = rigidbody->freezeRotation_;
        // Starts from the velocity saved by Remove or set beforehand; one that is NaN or out of
        // range becomes zero.
        def.linearVelocity = InWorld(rigidbody->pendingVelocity_) ? ToB2(rigidbody->pendingVelocity_) : b2Vec2_zero;
        // The component keeps degrees, Box2D radians: 180 becomes about 3.14.
        def.angularVelocity = InWorld(rigidbody->pendingAngular_) ? glm::radians(rigidbody->pendingAngular_) : 0.0f;
    } else {
        def.type = b2_staticBody;
    }
    pb->body = world_.CreateBody(&def);
    pb->start = pb->body->GetTransform();
    bodies_.push_back(std::move(pb));
    return bodies_.back().get();
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    // Box2D frees the body's fixtures with it, so attached colliders must be detached first.
    world_.DestroyBody(body->body);
    // Frees the PhysicsBody too; the pointer passed in is dangling afterwards.
    std::erase_if(bodies_, [body](const std::unique_ptr<PhysicsBody>& p) { return p.get() == body; });
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
    if (rigidbody.body_) return;
    rigidbody.body_ = CreateBody(rigidbody.gameObject(), &rigidbody);
    // Colliders below it now move with it.
    for (Collider2D* c : colliders_)
        if (c->transform().IsChildOf(rigidbody.transform())) MarkDirty(*c);
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody) {
    PhysicsBody* pb = rigidbody.body_;
    if (!pb) return;
    // Saved so that CreateBody can give the motion back if the component is enabled again.
    rigidbody.pendingVelocity_ = ToGlm(pb->body->GetLinearVelocity());
    rigidbody.pendingAngular_ = glm::degrees(pb->body->GetAngularVelocity());
    // A copy, so the loop does not depend on what Detach does to the body's own list.
    std::vector<Collider2D*> attached = pb->colliders;
    for (Collider2D* c : attached) {
        Detach(*c);
        MarkDirty(*c);  // rejoins another body, or becomes static, before the next step
    }
    rigidbody.body_ = nullptr;
    DestroyBody(pb);
}

// ---- colliders -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.push_back(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    // The flag keeps a collider from entering dirty_ twice, however many setters run before the
    // rebuild.
    if (!collider.registered_ || collider.dirty_) return;
    collider.dirty_ = true;
    dirty_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider, bool reportExits) {
    if (!collider.registered_) return;
    Detach(collider);
    collider.registered_ = false;
    collider.dirty_ = false;
    std::erase(colliders_, &collider);
    // Both lists hold raw pointers, so the collider must leave them before it can be freed.
    std::erase(dirty_, &collider);
    // With a null event list its trigger pairs are dropped without exit events, as the destructor
    // asks.
    triggers_.Forget(collider, reportExits ? &events_ : nullptr);
    if (reportExits) Dispatch();
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    // Guards against a nested step, such as Simulate called while this one is running.
    if (busy_) return;
    busy_ = true;
    // Comes before the start poses are taken, so they already include Transforms moved since the
    // last step.
    SyncTransforms(seconds);
    for (auto& pb : bodies_) {
        // The trigger sweep follows the path from here; RecordPose adds the poses a dynamic body
        // has at contacts in between.
        pb->start = pb->body->GetTransform();
        pb->path.clear();
    }
    // ContactEvents records contacts and poses only while this is set.
    inStep_ = true;
    // Eight velocity and three position iterations for the solver.
    world_.Step(seconds, 8, 3);
    inStep_ = false;
    WriteBack();
    // Runs after the solver, so trigger changes join the queue behind the solid contacts of the
    // same step.
    triggers_.Sweep(*this, events_);
    // Cleared before Dispatch, so the step no longer counts as running when events are delivered.
    busy_ = false;
    Dispatch();
}

}  // namespace engine
