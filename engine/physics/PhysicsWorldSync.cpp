#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// A Transform set further than this in one step is a teleport, not a push: Box2D clamps a body's
// travel per step to this.
constexpr float kMaxDrivenTravel = b2_maxTranslation;

float WrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

// Authored fields may have been written straight into the component.
void ApplyAuthoredFields(b2Body& body, const Rigidbody2D& rb) {
    const b2BodyType type = ToB2(rb.bodyType());
    if (body.GetType() != type) body.SetType(type);
    if (body.GetGravityScale() != rb.gravityScale()) body.SetGravityScale(rb.gravityScale());
    if (body.IsBullet() != rb.bullet()) body.SetBullet(rb.bullet());
    if (body.IsFixedRotation() != rb.freezeRotation()) body.SetFixedRotation(rb.freezeRotation());
}

void StopDriving(PhysicsBody& pb) {
    pb.body->SetLinearVelocity({0.0f, 0.0f});
    pb.body->SetAngularVelocity(0.0f);
    pb.driven = false;
}

// A dynamic body, a static Rigidbody2D and a jump too far for one step teleport; anything else
// (a tweened collider or kinematic body) is driven there by velocity so that it pushes on the way.
void MoveTo(PhysicsBody& pb, b2Vec2 target, float targetAngle, float dt) {
    b2Body* body = pb.body;
    const b2BodyType type = body->GetType();
    const bool teleport = type == b2_dynamicBody || (type == b2_staticBody && pb.rigidbody);
    const b2Vec2 delta = target - body->GetPosition();
    const float turn = WrapAngle(targetAngle - body->GetAngle());
    if (teleport || delta.Length() > kMaxDrivenTravel || dt <= 0.0f) {
        body->SetTransform(target, targetAngle);
        body->SetAwake(true);
        if (pb.driven) StopDriving(pb);
    } else {
        if (type == b2_staticBody) body->SetType(b2_kinematicBody);
        body->SetLinearVelocity((1.0f / dt) * delta);
        body->SetAngularVelocity(turn / dt);
        pb.driven = true;
    }
    pb.position = target;
    pb.angle = targetAngle;
}

}  // namespace

void PhysicsWorld::PushTransform(PhysicsBody& pb, float dt, std::vector<Collider2D*>& rebuild) {
    if (pb.rigidbody) ApplyAuthoredFields(*pb.body, *pb.rigidbody);
    const Transform& t = pb.object->transform();
    const std::uint64_t version = t.version();
    const bool versionChanged = version != pb.version;
    QueueReshaped(pb, versionChanged, version, rebuild);
    if (versionChanged) {
        pb.version = version;
        const glm::vec3 p = t.position();
        const b2Vec2 target{p.x, p.y};
        const float targetAngle = glm::radians(t.angle());
        if (!InWorld(target) || !std::isfinite(targetAngle)) {
            // Left where it was: the physics cannot hold it there (reported once per pose).
            Debug::LogError(fmt::format("physics: '{}' moved to ({}, {}), outside the physics world (up to {} from "
                                        "the origin); its body stays where it was",
                                        pb.object->name(), p.x, p.y, limits::kMaxWorldCoordinate));
            return;
        }
        const bool moved = b2DistanceSquared(target, pb.position) > 1e-12f ||
                           std::abs(WrapAngle(targetAngle - pb.angle)) > 1e-6f;
        if (moved) {
            MoveTo(pb, target, targetAngle, dt);
            return;
        }
    }
    if (pb.driven) StopDriving(pb);
}

// A collider on the body's own object changes only with it; one on a child can change alone.
void PhysicsWorld::QueueReshaped(const PhysicsBody& pb, bool bodyChanged, std::uint64_t bodyVersion,
                                 std::vector<Collider2D*>& rebuild) const {
    for (Collider2D* c : pb.colliders) {
        if (&c->gameObject() == pb.object && !bodyChanged) continue;
        const Transform& ct = c->transform();
        if (ct.lossyScale() != c->builtScale_ || ct.version() - bodyVersion != c->builtRelativeVersion_)
            rebuild.push_back(c);
    }
}

void PhysicsWorld::SyncTransforms(float stepSeconds) {
    RemoveDestroyedColliders();
    SyncStructure();
    std::vector<Collider2D*> rebuild;
    for (auto& pb : bodies_) PushTransform(*pb, stepSeconds, rebuild);
    for (Collider2D* c : rebuild) MarkDirty(*c);
    SyncStructure();
}

// Colliders destroyed since the last step leave before it (their OnDisable comes at frame end).
void PhysicsWorld::RemoveDestroyedColliders() {
    for (std::size_t i = 0; i < colliders_.size();) {
        Collider2D* c = colliders_[i];
        if (c->IsDestroyed())
            Remove(*c, true);
        else
            ++i;
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& pb : bodies_) {
        Rigidbody2D* rb = pb->rigidbody;
        if (!rb || pb->driven) continue;
        b2Body* body = pb->body;
        if (body->GetType() == b2_staticBody) continue;
        const b2Vec2 p = body->GetPosition();
        const float a = body->GetAngle();
        const bool movedPos = p.x != pb->position.x || p.y != pb->position.y;
        const bool turned = a != pb->angle;
        if (!movedPos && !turned) continue;
        Transform& t = pb->object->transform();
        if (movedPos) t.SetPosition(glm::vec3(p.x, p.y, t.position().z));
        if (turned) t.SetAngle(glm::degrees(a));
        pb->position = p;
        pb->angle = a;
        pb->version = t.version();
    }
}

}  // namespace engine
