/*
 * Turns collider geometry into Box2D fixtures and keeps each collider joined to one body.
 * SyncStructure drains the dirty list and calls Build, which detaches the collider, picks its body
 * through JoinBody and lets FixtureBuilder add the shapes. Collider and PhysicsBody point at each
 * other, so Detach undoes both sides before the collider joins again. Scale is baked into the
 * fixtures, so Build records the scale and Transform version it used, for the later sync to
 * compare.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Collider-local points to the space of the body it joins, through the Transforms as they are now.
glm::mat4 ColliderToBody(const Transform& own, const Transform& bodyT) {
    // Only x, y and the angle of the body go in, because a Box2D body has no scale. The scale
    // stays in the result: for a collider on the body's own object scaled by 2, the local point
    // (0.5, 0) maps to (1, 0).
    const glm::vec3 bp = bodyT.position();
    const glm::mat4 bodyWorld =
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(bp.x, bp.y, 0.0f)), glm::radians(bodyT.angle()),
                    glm::vec3(0, 0, 1));
    return glm::inverse(bodyWorld) * own.localToWorldMatrix();
}

// Box2D replaces a degenerate polygon by a unit box: such shapes are left out instead.
bool Degenerate(const b2Vec2* pts, int n) {
    float area = 0.0f, shortest = 1e30f;
    for (int i = 0; i < n; ++i) {
        area += b2Cross(pts[i], pts[(i + 1) % n]);
        shortest = std::min(shortest, b2Distance(pts[i], pts[(i + 1) % n]));
    }
    // The cross products sum to twice the signed area, so a unit square gives 2 and counts as 1;
    // abs accepts either winding.
    return std::abs(area) * 0.5f < 1e-5f || shortest < b2_linearSlop;
}

// Turns one collider's geometry into fixtures on its body, scaled and placed as built.
class FixtureBuilder {
public:
    // One negative axis flips the winding: (-1, 1) mirrors, while (-1, -1) is just a half turn. A
    // circle cannot become an ellipse, so the larger axis scales it: radius 0.5 under (2, 3)
    // becomes 1.5. toBody is kept by reference and must outlive the builder.
    FixtureBuilder(Collider2D& collider, b2Body& body, const glm::mat4& toBody, glm::vec3 scale,
                   std::vector<b2Fixture*>& out)
        : body_(body), toBody_(toBody), out_(out), mirrored_(scale.x * scale.y < 0.0f),
          radiusScale_(std::max(std::abs(scale.x), std::abs(scale.y))) {
        def_.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        def_.isSensor = collider.isTrigger();
        def_.friction = collider.friction();
        def_.restitution = collider.bounciness();
        def_.restitutionThreshold = 0.5f;
        def_.density = collider.density();
    }

    void Add(const ColliderGeometry& geometry) {
        for (const auto& c : geometry.circles) AddCircle(c);
        for (const auto& poly : geometry.polygons) AddPolygon(poly);
        for (const auto& e : geometry.edges) AddEdge(e);
        for (const auto& loop : geometry.loops) AddLoop(loop);
    }

private:
    b2Vec2 Map(glm::vec2 p) const {
        const glm::vec4 r = toBody_ * glm::vec4(p, 0.0f, 1.0f);
        return b2Vec2(r.x, r.y);
    }

    // A point the physics cannot take leaves its shape out, as a degenerate one is.
    static bool AllInWorld(const b2Vec2* pts, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (!InWorld(pts[i])) return false;
        return true;
    }

    // CreateFixture copies the shape, so the caller's local one may go out of scope.
    void Attach(const b2Shape& shape) {
        def_.shape = &shape;
        out_.push_back(body_.CreateFixture(&def_));
    }

    void AddCircle(const ColliderGeometry::Circle& c) {
        b2CircleShape shape;
        shape.m_p = Map(c.center);
        shape.m_radius = c.radius * radiusScale_;
        if (shape.m_radius > 0.0f && InWorld(shape.m_radius) && InWorld(shape.m_p)) Attach(shape);
    }

    void AddPolygon(const std::vector<glm::vec2>& poly) {
        // The upper limit also guards the fixed array below.
        if (poly.size() < 3 || poly.size() > b2_maxPolygonVertices) return;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < poly.size(); ++i) pts[i] = Map(poly[i]);
        const auto n = static_cast<int>(poly.size());
        if (!AllInWorld(pts, poly.size()) || Degenerate(pts, n)) return;
        b2PolygonShape shape;
        shape.Set(pts, n);
        Attach(shape);
    }

    void AddEdge(const ColliderGeometry::Edge& e) {
        const b2Vec2 a = Map(e.a), b = Map(e.b);
        if (!InWorld(a) || !InWorld(b) || !(b2Distance(a, b) >= b2_linearSlop)) return;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        Attach(shape);
    }

    // Points closer than Box2D can tell apart are merged; a mirrored outline is turned back to
    // counter-clockwise so that its solid side stays solid.
    void AddLoop(const std::vector<glm::vec2>& loop) {
        std::vector<b2Vec2> pts;
        pts.reserve(loop.size());
        for (glm::vec2 p : loop) {
            const b2Vec2 m = Map(p);
            if (!InWorld(m)) return;
            // Compares with the last point kept, not the last one read, so a long run of tiny
            // steps is thinned out rather than lost.
            if (pts.empty() || b2Distance(pts.back(), m) > b2_linearSlop) pts.push_back(m);
        }
        while (pts.size() > 1 && b2Distance(pts.back(), pts.front()) <= b2_linearSlop) pts.pop_back();
        if (pts.size() < 3) return;
        if (mirrored_) std::reverse(pts.begin(), pts.end());
        b2ChainShape shape;
        shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        Attach(shape);
    }

    b2Body& body_;
    const glm::mat4& toBody_;
    std::vector<b2Fixture*>& out_;
    b2FixtureDef def_;
    bool mirrored_;
    float radiusScale_;
};

}  // namespace

Rigidbody2D* PhysicsWorld::FindRigidbody(Collider2D& collider) const {
    // The nearest object wins, starting with the collider's own; a disabled Rigidbody2D or one
    // without a body is passed over and the search goes on upward.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c);
            if (rb && rb->body_ && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::Detach(Collider2D& collider) {
    PhysicsBody* pb = collider.body_;
    if (!pb) return;
    for (b2Fixture* f : collider.fixtures_) pb->body->DestroyFixture(f);
    collider.fixtures_.clear();
    std::erase(pb->colliders, &collider);
    collider.body_ = nullptr;
    // Comes after the fixtures and links are gone, since those steps still use pb; a body made for
    // one collider serves no other.
    if (collider.ownsBody_) DestroyBody(pb);
    collider.ownsBody_ = false;
}

PhysicsBody& PhysicsWorld::JoinBody(Collider2D& collider) {
    Rigidbody2D* rb = FindRigidbody(collider);
    PhysicsBody* pb = rb ? rb->body_ : CreateBody(collider.gameObject(), nullptr);
    collider.ownsBody_ = rb == nullptr;
    collider.body_ = pb;
    pb->colliders.push_back(&collider);
    return *pb;
}

void PhysicsWorld::Build(Collider2D& collider) {
    Detach(collider);
    PhysicsBody& pb = JoinBody(collider);
    const Transform& own = collider.transform();
    const Transform& bodyT = pb.object->transform();
    collider.builtScale_ = own.lossyScale();
    // The difference holds while both versions rise together and changes when one rises alone: 7
    // and 5 store 2, 8 and 6 still give 2, but 8 and 5 give 3 and QueueReshaped asks for a
    // rebuild.
    collider.builtRelativeVersion_ = own.version() - bodyT.version();

    ColliderGeometry geometry;
    collider.BuildGeometry(geometry);
    const glm::mat4 toBody = ColliderToBody(own, bodyT);
    FixtureBuilder(collider, *pb.body, toBody, collider.builtScale_, collider.fixtures_).Add(geometry);
    if (pb.rigidbody) pb.body->ResetMassData();
}

void PhysicsWorld::SyncStructure() {
    // Building can make more colliders dirty (a body's colliders move to another body).
    while (!dirty_.empty()) {
        std::vector<Collider2D*> batch = std::move(dirty_);
        dirty_.clear();
        // Flags are cleared before the first Build, so a collider marked again before its turn is
        // skipped below and built once, in the next round.
        for (Collider2D* c : batch) c->dirty_ = false;
        for (Collider2D* c : batch)
            if (c->registered_ && !c->dirty_) Build(*c);
    }
}

}  // namespace engine
