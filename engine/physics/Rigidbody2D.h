#pragma once
// A 2D physics body: moves its GameObject (dynamic), is moved by velocity (kinematic) or stays put.
//
// Setting the Transform of a dynamic body teleports it: nothing between the two places is swept or
// crossed. Setting the Transform of a kinematic body (a tween) drives it there by velocity over the
// next step, so that it pushes what lies in its way; jumps of more than 2 units per step teleport.
// Box2D limits travel to 2 units per step: speeds above 100 units/s are clipped to that.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

struct PhysicsBody;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    // World units per second. Kept as given: no drag is applied, and contacts with friction 0 and
    // bounciness 1 leave its speed unchanged.
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Continuous collision also against other dynamic bodies (fast projectiles).
    bool bullet() const { return bullet_; }
    void SetBullet(bool bullet);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // The body's pose as the last step left it.
    glm::vec2 position() const;
    float rotation() const;  // degrees

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ~Rigidbody2D() override;

private:
    friend class PhysicsWorld;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    bool bullet_ = false;
    bool freezeRotation_ = false;
    glm::vec2 pendingVelocity_{0.0f};
    float pendingAngular_ = 0.0f;
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine
