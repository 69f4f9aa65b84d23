#pragma once
// Where the engine meets Box2D: what a Box2D fixture or body stands for here, and value conversions.
#include "engine/core/ContentLimits.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <cmath>

namespace engine {

class Collider2D;
struct PhysicsBody;

// The world stores the collider in each fixture and its PhysicsBody in each body it creates.
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
inline PhysicsBody* BodyOf(b2Body* body) { return reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer); }

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Box2D asserts on a point or a body it cannot take: not a number, or so far out that its sums
// overflow. Such values are refused before they reach it.
inline bool InWorld(float v) { return std::abs(v) <= limits::kMaxWorldCoordinate; }  // false for NaN
inline bool InWorld(b2Vec2 p) { return InWorld(p.x) && InWorld(p.y); }
inline bool InWorld(glm::vec2 p) { return InWorld(p.x) && InWorld(p.y); }

// Exactly the same pose, bit for bit: what "did not move" means for a body during one step.
inline bool SamePose(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace engine
