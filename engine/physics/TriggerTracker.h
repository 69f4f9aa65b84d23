#pragma once
// Trigger overlaps found along the whole path a body took during a step, so that no trigger is
// skipped however thin it is or however fast the body moves.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsEvent.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine {

class Collider2D;
class PhysicsWorld;
struct PhysicsBody;

class TriggerTracker {
public:
    // After a step: compares what every dynamic body's path touched with the pairs that were
    // overlapping, and appends enter and exit events. A trigger crossed within one step gives an
    // enter followed by an exit.
    void Sweep(PhysicsWorld& world, std::vector<PhysicsEvent>& out);
    // The collider left the world: each of its pairs ends (with an exit event when out is given).
    void Forget(const Collider2D& collider, std::vector<PhysicsEvent>* out);
    bool Overlapping(const Collider2D& a, const Collider2D& b) const;
    void Clear() { pairs_.clear(); }

private:
    struct Pair {
        std::uint64_t key;
        Ref<Collider2D> a, b;
    };
    struct Hit {
        std::uint64_t key;
        Collider2D* a;
        Collider2D* b;
        bool overlapAtEnd;
        bool touched;
    };
    void TracePath(const PhysicsBody& body);
    void SweepChild(PhysicsWorld& world, b2Fixture& fixture, int child, Collider2D& mover);
    void TestCandidate(b2Fixture& fixture, int child, const b2AABB& box, b2Fixture& other, Collider2D& mover,
                       Collider2D& otherCollider);
    void RecordHit(Collider2D& mover, Collider2D& other, bool atEnd);
    void ReportEnters(std::vector<PhysicsEvent>& out);
    void ReportSeparations(std::vector<PhysicsEvent>& out);

    std::vector<Pair> pairs_;
    std::vector<Hit> hits_;
    // Kept from step to step so that a steady step does not allocate.
    std::vector<b2Transform> poses_, relative_;
    std::vector<b2Fixture*> candidates_;
    std::vector<bool> stillTouching_;
    std::vector<Pair> kept_;
};

}  // namespace engine
