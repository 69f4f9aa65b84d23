#include "engine/physics/TriggerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>

namespace engine {
namespace {

std::uint64_t Handle(const Collider2D& c) {
    return (static_cast<std::uint64_t>(c.HandleIndex()) << 32) | c.HandleGeneration();
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Whether the moving shape, carried through the given poses, touches the other shape anywhere.
// Each leg is the hull of the shape at both of its ends, which covers it exactly for a translation.
bool SweptTouches(const b2Shape& moving, int movingChild, const std::vector<b2Transform>& poses,
                  const b2Shape& other, int otherChild, const b2Transform& otherPose) {
    b2DistanceProxy target;
    target.Set(&other, otherChild);
    b2DistanceProxy local;
    local.Set(&moving, movingChild);
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    const std::size_t legs = poses.size() > 1 ? poses.size() - 1 : 1;
    for (std::size_t leg = 0; leg < legs; ++leg) {
        const b2Transform& from = poses[leg];
        const b2Transform& to = poses[std::min(leg + 1, poses.size() - 1)];
        int count = 0;
        for (int i = 0; i < local.m_count; ++i) {
            hull[count++] = b2Mul(from, local.m_vertices[i]);
            hull[count++] = b2Mul(to, local.m_vertices[i]);
        }
        b2DistanceInput input;
        input.proxyA.Set(hull, count, local.m_radius);
        input.proxyB = target;
        input.transformA.SetIdentity();
        input.transformB = otherPose;
        input.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        if (output.distance < 10.0f * b2_epsilon) return true;
    }
    return false;
}

// The mover's poses as seen from a body that itself moved during the step (a tweened trigger),
// which moves at constant velocity from its start to its end pose.
void RelativePoses(const std::vector<b2Transform>& poses, const b2Transform& otherStart, const b2Transform& otherEnd,
                   std::vector<b2Transform>& out) {
    out.clear();
    const float a0 = otherStart.q.GetAngle();
    float turn = otherEnd.q.GetAngle() - a0;
    if (turn > b2_pi) turn -= 2.0f * b2_pi;
    if (turn < -b2_pi) turn += 2.0f * b2_pi;
    const std::size_t n = poses.size();
    for (std::size_t k = 0; k < n; ++k) {
        const float t = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 1.0f;
        const b2Transform other(otherStart.p + t * (otherEnd.p - otherStart.p), b2Rot(a0 + t * turn));
        out.push_back(b2MulT(other, poses[k]));
    }
}

class Candidates final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace

void TriggerTracker::Sweep(PhysicsWorld& world, std::vector<PhysicsEvent>& out) {
    hits_.clear();
    std::vector<b2Transform> poses, relative;
    Candidates candidates;
    b2Transform identity;
    identity.SetIdentity();
    for (const auto& pb : world.bodies()) {
        b2Body* body = pb->body;
        if (body->GetType() != b2_dynamicBody || pb->colliders.empty()) continue;
        poses.clear();
        poses.push_back(pb->start);
        poses.insert(poses.end(), pb->path.begin(), pb->path.end());
        poses.push_back(body->GetTransform());
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* mover = ColliderOf(f);
            if (!mover || mover->IsDestroyed()) continue;
            const b2Shape& shape = *f->GetShape();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                b2AABB box;
                shape.ComputeAABB(&box, poses.front(), child);
                for (std::size_t i = 1; i < poses.size(); ++i) {
                    b2AABB next;
                    shape.ComputeAABB(&next, poses[i], child);
                    box.Combine(next);
                }
                candidates.found.clear();
                world.world().QueryAABB(&candidates, box);
                for (b2Fixture* g : candidates.found) {
                    if (g->GetBody() == body || !(f->IsSensor() || g->IsSensor())) continue;
                    Collider2D* other = ColliderOf(g);
                    if (!other || other == mover || other->IsDestroyed()) continue;
                    if (!world.LayersCollide(mover->gameObject().layer(), other->gameObject().layer())) continue;
                    const b2Shape& otherShape = *g->GetShape();
                    const b2Transform& otherPose = g->GetBody()->GetTransform();
                    const auto* otherBody = reinterpret_cast<const PhysicsBody*>(g->GetBody()->GetUserData().pointer);
                    const b2Transform& otherStart = otherBody->start;
                    const bool otherMoved = otherStart.p.x != otherPose.p.x || otherStart.p.y != otherPose.p.y ||
                                            otherStart.q.s != otherPose.q.s || otherStart.q.c != otherPose.q.c;
                    if (otherMoved) RelativePoses(poses, otherStart, otherPose, relative);
                    for (int oc = 0; oc < otherShape.GetChildCount(); ++oc) {
                        if (!g->GetAABB(oc).IsValid() || !b2TestOverlap(box, g->GetAABB(oc))) continue;
                        const bool atEnd = b2TestOverlap(&shape, child, &otherShape, oc, poses.back(), otherPose);
                        const bool touched =
                            atEnd || (otherMoved ? SweptTouches(shape, child, relative, otherShape, oc, identity)
                                                 : SweptTouches(shape, child, poses, otherShape, oc, otherPose));
                        if (!touched) continue;
                        const std::uint64_t ha = Handle(*mover), hb = Handle(*other);
                        const std::uint64_t key = ha < hb ? (ha * 0x9E3779B97F4A7C15ull) ^ hb : (hb * 0x9E3779B97F4A7C15ull) ^ ha;
                        auto it = std::find_if(hits_.begin(), hits_.end(), [&](const Hit& h) {
                            return h.key == key && ((h.a == mover && h.b == other) || (h.a == other && h.b == mover));
                        });
                        if (it == hits_.end()) {
                            // The trigger side goes first, so that callbacks see a stable order.
                            if (other->isTrigger())
                                hits_.push_back({key, other, mover, atEnd, true});
                            else
                                hits_.push_back({key, mover, other, atEnd, true});
                        } else {
                            it->overlapAtEnd = it->overlapAtEnd || atEnd;
                        }
                    }
                }
            }
        }
    }

    auto same = [](const Pair& p, const Hit& h) {
        const Collider2D* a = p.a.GetEvenIfDestroyed();
        const Collider2D* b = p.b.GetEvenIfDestroyed();
        return p.key == h.key && ((a == h.a && b == h.b) || (a == h.b && b == h.a));
    };
    std::vector<bool> stillTouching(pairs_.size(), false);
    for (const Hit& h : hits_) {
        auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return same(p, h); });
        if (it != pairs_.end()) {
            stillTouching[static_cast<std::size_t>(it - pairs_.begin())] = h.overlapAtEnd;
            continue;
        }
        out.push_back({PhysicsEvent::Kind::TriggerEnter, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b)});
        if (h.overlapAtEnd) {
            pairs_.push_back({h.key, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b)});
            stillTouching.push_back(true);
        } else {
            out.push_back({PhysicsEvent::Kind::TriggerExit, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b)});
        }
    }
    // A pair nobody touched this step has come apart.
    std::vector<Pair> kept;
    kept.reserve(pairs_.size());
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (stillTouching[i]) {
            kept.push_back(pairs_[i]);
            continue;
        }
        Collider2D* a = pairs_[i].a.GetEvenIfDestroyed();
        Collider2D* b = pairs_[i].b.GetEvenIfDestroyed();
        // A pair that is no longer a trigger pair (isTrigger turned off) ends silently.
        if (a && b && (a->isTrigger() || b->isTrigger()))
            out.push_back({PhysicsEvent::Kind::TriggerExit, pairs_[i].a, pairs_[i].b});
    }
    pairs_ = std::move(kept);
}

void TriggerTracker::Forget(const Collider2D& collider, std::vector<PhysicsEvent>* out) {
    const Collider2D* target = &collider;
    std::erase_if(pairs_, [&](const Pair& p) {
        const Collider2D* a = p.a.GetEvenIfDestroyed();
        const Collider2D* b = p.b.GetEvenIfDestroyed();
        if (a != target && b != target) return false;
        if (out) out->push_back({PhysicsEvent::Kind::TriggerExit, p.a, p.b});
        return true;
    });
}

bool TriggerTracker::Overlapping(const Collider2D& a, const Collider2D& b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        const Collider2D* pa = p.a.GetEvenIfDestroyed();
        const Collider2D* pb = p.b.GetEvenIfDestroyed();
        return (pa == &a && pb == &b) || (pa == &b && pb == &a);
    });
}

}  // namespace engine
