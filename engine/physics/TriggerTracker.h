#pragma once
// Trigger overlaps found along the whole path a body took during a step, so that no trigger is
// skipped however thin it is or however fast the body moves.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsEvent.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld;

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
    std::vector<Pair> pairs_;
    std::vector<Hit> hits_;
};

}  // namespace engine
