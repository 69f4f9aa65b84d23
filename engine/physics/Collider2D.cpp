/*
 * Holds the settings the colliders share and passes changes on to the physics world. Enabling puts
 * a collider in the world, while disabling or destroying takes it out. Trigger flag, friction and
 * bounciness are written straight to the live fixtures; offset and density wait for a rebuild.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(trigger);
        // Makes Box2D ask ShouldCollide again; it refuses sensors, so a solid contact ends when
        // its collider becomes a trigger.
        f->Refilter();
        f->GetBody()->SetAwake(true);
    }
}

void Collider2D::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    MarkGeometryDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    // Box2D mixes friction when a contact is created, so contacts that already exist keep their
    // old value.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    // Box2D does not recompute a body's mass when a fixture's density changes, so density goes
    // through a rebuild.
    MarkGeometryDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

void Collider2D::VisitFields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    v.Field("offset", offset_);
    v.Field("friction", friction_);
    v.Field("bounciness", bounciness_);
    v.Field("density", density_);
}

void Collider2D::MarkGeometryDirty() {
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->MarkDirty(*this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->Remove(*this, true);
}

Collider2D::~Collider2D() {
    // Reports no exits. After OnDisable has removed the collider, this call returns at once.
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->Remove(*this, false);
}

}  // namespace engine
