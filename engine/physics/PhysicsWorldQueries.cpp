#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Box2D casts rays against outline loops from both sides; they are solid from outside only.
bool HitsOutlineFromBehind(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& direction) {
    const auto* chain = static_cast<const b2ChainShape*>(fixture->GetShape());
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const b2Vec2 p = b2MulT(xf, point);
    const b2Vec2 d = b2MulT(xf.q, direction);
    // The edge the point lies on; at a corner it lies on two, and facing either one counts.
    float best = 1e30f;
    bool bestFaces = false, anyOnFaces = false;
    for (int32 i = 0; i + 1 < chain->m_count; ++i) {
        const b2Vec2 a = chain->m_vertices[i], b = chain->m_vertices[i + 1];
        const b2Vec2 e = b - a;
        const float len2 = b2Dot(e, e);
        const float t = len2 > 0.0f ? b2Clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = b2DistanceSquared(p, a + t * e);
        const bool faces = b2Dot(d, b2Vec2(e.y, -e.x)) < 0.0f;
        if (dist < 1e-8f && faces) anyOnFaces = true;
        if (dist < best) {
            best = dist;
            bestFaces = faces;
        }
    }
    return !(anyOnFaces || bestFaces);
}

class ClosestRay final : public b2RayCastCallback {
public:
    ClosestRay(LayerMask mask, bool hitTriggers, b2Vec2 direction)
        : mask_(mask), hitTriggers_(hitTriggers), direction_(direction) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || (fixture->IsSensor() && !hitTriggers_) || !mask_.Contains(c->gameObject().layer()) ||
            c->IsDestroyed())
            return -1.0f;
        if (fixture->GetType() == b2Shape::e_chain && HitsOutlineFromBehind(fixture, point, direction_)) return -1.0f;
        hit = c;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;
    }
    Collider2D* hit = nullptr;
    b2Vec2 point{0.0f, 0.0f}, normal{0.0f, 0.0f};
    float fraction = 0.0f;

private:
    LayerMask mask_;
    bool hitTriggers_;
    b2Vec2 direction_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
    SyncStructure();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(distance > 0.0f) || !InWorld(origin) || !std::isfinite(len)) return {};
    // An endless ray still needs an end point for the tree walk.
    const float reach = std::min(distance, 1.0e5f);
    const glm::vec2 d = direction / len;
    const glm::vec2 end = origin + d * reach;
    // A ray too short to leave its origin (the physics asserts on one) hits nothing.
    if (!((ToB2(end) - ToB2(origin)).LengthSquared() > 0.0f)) return {};
    ClosestRay cb(mask, QueriesHitTriggers(), ToB2(d));
    world_.RayCast(&cb, ToB2(origin), ToB2(end));
    if (!cb.hit) return {};
    RaycastHit2D hit;
    hit.collider = cb.hit;
    hit.point = ToGlm(cb.point);
    hit.normal = ToGlm(cb.normal);
    hit.distance = cb.fraction * reach;
    hit.fraction = std::isfinite(distance) ? cb.fraction : 0.0f;
    return hit;
}

}  // namespace engine
