#pragma once
// Base of the 2D colliders: trigger flag, offset, surface material, and its place in the world.
//
// A collider joins the body of the nearest enabled Rigidbody2D on its object or an ancestor. Without
// one it is static and follows its Transform; once that Transform moves (a tween), the collider is
// driven as a kinematic body by velocity over each step, so it pushes what it meets.
//
// Geometry fields are read when the collider enters the world (after being enabled, before the next
// step or query); at run time change them through the setters.
//
// Leaving the world: a collider whose component is disabled or destroyed, or whose object is
// deactivated or destroyed, leaves the world at once. Every trigger pair it was part of then
// reports OnTriggerExit2D, right away (or after the running step), to the active and enabled
// components of both objects; so a deactivated object hears nothing itself, while the trigger it
// was inside does. Solid contacts end silently.
#include "engine/core/Component.h"
#include "engine/physics/ColliderGeometry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine {

class Rigidbody2D;
struct PhysicsBody;

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    // Mixed with the other side as sqrt(a * b); bounciness as max(a, b).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    // The body this collider moves with; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether a world point lies inside (as of the last step).
    bool OverlapPoint(glm::vec2 point) const;

    void VisitFields(FieldVisitor& v) override;

    // Its shapes in its object's local space, offset applied.
    virtual void BuildGeometry(ColliderGeometry& out) const = 0;

public:
    ~Collider2D() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Call after a geometry change: the shapes are rebuilt before the next step or query.
    void MarkGeometryDirty();

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    bool registered_ = false;
    bool dirty_ = false;
    PhysicsBody* body_ = nullptr;  // the body holding its fixtures
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    glm::vec3 builtScale_{1.0f};
    std::uint64_t builtRelativeVersion_ = 0;
};

}  // namespace engine
