#pragma once
// What one side of a solid contact is told: the other collider, contact points and relative velocity.
#include <glm/glm.hpp>

#include <array>
#include <span>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    // Unit normal of the contact, pointing from the other collider toward the receiving one.
    glm::vec2 normal{0.0f};
    float separation = 0.0f;  // negative when the shapes overlap
};

class Collision2D {
public:
    Collision2D(Collider2D* collider, Collider2D* otherCollider, glm::vec2 relativeVelocity,
                const std::array<ContactPoint2D, 2>& contacts, int contactCount)
        : collider_(collider), otherCollider_(otherCollider), relativeVelocity_(relativeVelocity),
          contacts_(contacts), contactCount_(contactCount) {}

    // The other side: the collider that was hit, its object and its body (null when static).
    Collider2D* collider() const { return collider_; }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
    // The receiving side's own collider and body.
    Collider2D* otherCollider() const { return otherCollider_; }
    Rigidbody2D* otherRigidbody() const;

    // Velocity of the other side minus that of the receiving side at the first contact point,
    // taken before the solver responded: a body hitting a wall at rest sees minus its own velocity.
    glm::vec2 relativeVelocity() const { return relativeVelocity_; }

    int contactCount() const { return contactCount_; }
    const ContactPoint2D& GetContact(int index) const { return contacts_.at(static_cast<std::size_t>(index)); }
    std::span<const ContactPoint2D> contacts() const {
        return {contacts_.data(), static_cast<std::size_t>(contactCount_)};
    }

private:
    Collider2D* collider_;
    Collider2D* otherCollider_;
    glm::vec2 relativeVelocity_;
    std::array<ContactPoint2D, 2> contacts_;
    int contactCount_;
};

}  // namespace engine
