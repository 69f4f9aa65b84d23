#include "engine/physics/TriggerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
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
    explicit Candidates(std::vector<b2Fixture*>& found) : found_(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& found_;
};

// The box around every place the shape had along its poses.
b2AABB SweptBox(const b2Shape& shape, int child, const std::vector<b2Transform>& poses) {
    b2AABB box;
    shape.ComputeAABB(&box, poses.front(), child);
    for (std::size_t i = 1; i < poses.size(); ++i) {
        b2AABB next;
        shape.ComputeAABB(&next, poses[i], child);
        box.Combine(next);
    }
    return box;
}

std::uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    const std::uint64_t ha = Handle(a), hb = Handle(b);
    return ha < hb ? (ha * 0x9E3779B97F4A7C15ull) ^ hb : (hb * 0x9E3779B97F4A7C15ull) ^ ha;
}

const b2Transform kIdentity = [] {
    b2Transform t;
    t.SetIdentity();
    return t;
}();

}  // namespace

void TriggerTracker::Sweep(PhysicsWorld& world, std::vector<PhysicsEvent>& out) {
    hits_.clear();
    for (const auto& pb : world.bodies()) {
        b2Body* body = pb->body;
        if (body->GetType() != b2_dynamicBody || pb->colliders.empty()) continue;
        TracePath(*pb);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* mover = ColliderOf(f);
            if (!mover || mover->IsDestroyed()) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) SweepChild(world, *f, child, *mover);
        }
    }
    ReportEnters(out);
    ReportSeparations(out);
}

// The body's start pose, each pose it had at a contact, and its end pose.
void TriggerTracker::TracePath(const PhysicsBody& pb) {
    poses_.clear();
    poses_.push_back(pb.start);
    poses_.insert(poses_.end(), pb.path.begin(), pb.path.end());
    poses_.push_back(pb.body->GetTransform());
}

// One child shape of a moving fixture against every fixture near its path that makes a trigger pair
// with it.
void TriggerTracker::SweepChild(PhysicsWorld& world, b2Fixture& fixture, int child, Collider2D& mover) {
    const b2AABB box = SweptBox(*fixture.GetShape(), child, poses_);
    candidates_.clear();
    Candidates query(candidates_);
    world.world().QueryAABB(&query, box);
    for (b2Fixture* g : candidates_) {
        if (g->GetBody() == fixture.GetBody() || !(fixture.IsSensor() || g->IsSensor())) continue;
        Collider2D* other = ColliderOf(g);
        if (!other || other == &mover || other->IsDestroyed()) continue;
        if (!world.LayersCollide(mover.gameObject().layer(), other->gameObject().layer())) continue;
        TestCandidate(fixture, child, box, *g, mover, *other);
    }
}

// Whether the path touched the other fixture, seen from the other body when it moved as well.
void TriggerTracker::TestCandidate(b2Fixture& fixture, int child, const b2AABB& box, b2Fixture& other,
                                   Collider2D& mover, Collider2D& otherCollider) {
    const b2Shape& shape = *fixture.GetShape();
    const b2Shape& otherShape = *other.GetShape();
    const b2Transform& otherPose = other.GetBody()->GetTransform();
    const b2Transform& otherStart = BodyOf(other.GetBody())->start;
    const bool otherMoved = !SamePose(otherStart, otherPose);
    if (otherMoved) RelativePoses(poses_, otherStart, otherPose, relative_);
    for (int oc = 0; oc < otherShape.GetChildCount(); ++oc) {
        if (!other.GetAABB(oc).IsValid() || !b2TestOverlap(box, other.GetAABB(oc))) continue;
        const bool atEnd = b2TestOverlap(&shape, child, &otherShape, oc, poses_.back(), otherPose);
        const bool touched = atEnd || (otherMoved ? SweptTouches(shape, child, relative_, otherShape, oc, kIdentity)
                                                  : SweptTouches(shape, child, poses_, otherShape, oc, otherPose));
        if (touched) RecordHit(mover, otherCollider, atEnd);
    }
}

void TriggerTracker::RecordHit(Collider2D& mover, Collider2D& other, bool atEnd) {
    const std::uint64_t key = PairKey(mover, other);
    auto it = std::find_if(hits_.begin(), hits_.end(), [&](const Hit& h) {
        return h.key == key && ((h.a == &mover && h.b == &other) || (h.a == &other && h.b == &mover));
    });
    if (it != hits_.end()) {
        it->overlapAtEnd = it->overlapAtEnd || atEnd;
        return;
    }
    // The trigger side goes first, so that callbacks see a stable order.
    if (other.isTrigger())
        hits_.push_back({key, &other, &mover, atEnd, true});
    else
        hits_.push_back({key, &mover, &other, atEnd, true});
}

// New pairs report an enter (and an exit at once when they were only crossed); known pairs are
// marked as still touching when they overlap at the end.
void TriggerTracker::ReportEnters(std::vector<PhysicsEvent>& out) {
    auto same = [](const Pair& p, const Hit& h) {
        const Collider2D* a = p.a.GetEvenIfDestroyed();
        const Collider2D* b = p.b.GetEvenIfDestroyed();
        return p.key == h.key && ((a == h.a && b == h.b) || (a == h.b && b == h.a));
    };
    stillTouching_.assign(pairs_.size(), false);
    for (const Hit& h : hits_) {
        auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return same(p, h); });
        if (it != pairs_.end()) {
            stillTouching_[static_cast<std::size_t>(it - pairs_.begin())] = h.overlapAtEnd;
            continue;
        }
        out.push_back({PhysicsEvent::Kind::TriggerEnter, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b)});
        if (h.overlapAtEnd) {
            pairs_.push_back({h.key, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b)});
            stillTouching_.push_back(true);
        } else {
            out.push_back({PhysicsEvent::Kind::TriggerExit, Ref<Collider2D>(h.a), Ref<Collider2D>(h.b)});
        }
    }
}

// A pair nobody touched this step has come apart.
void TriggerTracker::ReportSeparations(std::vector<PhysicsEvent>& out) {
    kept_.clear();
    kept_.reserve(pairs_.size());
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (stillTouching_[i]) {
            kept_.push_back(pairs_[i]);
            continue;
        }
        Collider2D* a = pairs_[i].a.GetEvenIfDestroyed();
        Collider2D* b = pairs_[i].b.GetEvenIfDestroyed();
        // A pair that is no longer a trigger pair (isTrigger turned off) ends silently.
        if (a && b && (a->isTrigger() || b->isTrigger()))
            out.push_back({PhysicsEvent::Kind::TriggerExit, pairs_[i].a, pairs_[i].b});
    }
    pairs_.swap(kept_);
    kept_.clear();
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
