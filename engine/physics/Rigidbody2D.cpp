/*
 * Lets a body be set up before Box2D has one for it: setters store the value in the component and,
 * once body_ is set, pass it on to the live body. Getters for velocity and pose ask the live body
 * first and otherwise fall back to the pending values or the Transform. Enabling adds the
 * component to PhysicsWorld; disabling and destruction take it out again. Angles are degrees on
 * this side and radians in Box2D, so they are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_) body_->body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                                    : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                         : b2_staticBody);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    // A velocity the physics cannot integrate (not a number, or beyond the world in one second)
    // stops the body instead.
    if (!InWorld(velocity)) velocity = glm::vec2(0.0f);
    // Stored even with a live body, but velocity() then reads Box2D, so this copy does not follow
    // later changes made by contacts or gravity.
    pendingVelocity_ = velocity;
    if (body_) body_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->body->GetAngularVelocity()) : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!InWorld(degreesPerSecond)) degreesPerSecond = 0.0f;
    pendingAngular_ = degreesPerSecond;
    if (body_) body_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->body->SetGravityScale(scale);
        // Changing the scale does not wake a body in Box2D, and a sleeping one is not integrated,
        // so it would stay at rest despite its new gravity.
        body_->body->SetAwake(true);
    }
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->body->SetBullet(bullet);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->body->SetFixedRotation(freeze);
}

glm::vec2 Rigidbody2D::position() const {
    if (!body_) {
        const glm::vec3 p = transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? glm::degrees(body_->body->GetAngle()) : transform().angle();
}

void Rigidbody2D::VisitFields(FieldVisitor& v) {
    // Only the configuration is visited; the pending velocities are left out.
    v.Field("bodyType", bodyType_);
    v.Field("gravityScale", gravityScale_);
    v.Field("bullet", bullet_);
    v.Field("freezeRotation", freezeRotation_);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->Remove(*this);
}

Rigidbody2D::~Rigidbody2D() {
    // Can run after OnDisable has already removed the component, so PhysicsWorld::Remove has to
    // accept a second call.
    if (PhysicsWorld* world = PhysicsWorld::IfExists()) world->Remove(*this);
}

}  // namespace engine
