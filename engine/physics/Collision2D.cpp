/*
 * Works out the objects and bodies of a contact from its two stored colliders, giving null for a
 * missing side.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider_ ? &collider_->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider_ ? &collider_->transform() : nullptr; }
// Read at the time of the call, so it follows the collider's present body, not the one it had at
// contact.
Rigidbody2D* Collision2D::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : nullptr; }
Rigidbody2D* Collision2D::otherRigidbody() const {
    return otherCollider_ ? otherCollider_->attachedRigidbody() : nullptr;
}

}  // namespace engine
