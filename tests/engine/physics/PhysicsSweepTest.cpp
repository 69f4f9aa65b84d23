// Fast bodies: no tunnelling through thin walls, no trigger skipped, at any angle and step phase.
#include "support/EngineFixture.h"

#include "support/engine/PhysicsTestScene.h"

#include <cmath>
#include <random>

using namespace engine;
using brimlo::test::MakeBox;
using brimlo::test::MakeRoll;
using brimlo::test::MirrorBounce;
using brimlo::test::PhysicsRecorder;
using brimlo::test::Pos;

namespace {

constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265358979f;

glm::vec2 Rotate(glm::vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void Place(GameObject* roll, glm::vec2 at, glm::vec2 velocity) {
    roll->transform().SetPosition({at, 0.0f});
    roll->GetComponent<Rigidbody2D>()->SetVelocity(velocity);
}

}  // namespace

class PhysicsSweep : public brimlo::test::EngineFixture {};

TEST_F(PhysicsSweep, ThrownRollNeverTunnelsThroughAThinWall) {
    // Two walls 0.1 thick, 6 long, one of them turned; the roll comes at them from every angle,
    // distance and step phase, at throw speed and twice that, with and without the game's mirror.
    struct Wall {
        glm::vec2 center;
        float angle;  // radians
    };
    const Wall walls[] = {{{0.0f, 0.0f}, 0.0f}, {{40.0f, 0.0f}, 37.0f * kPi / 180.0f}};
    for (const Wall& w : walls) MakeBox("Wall", w.center, {6.0f, 0.1f}, w.angle * 180.0f / kPi);
    auto* roll = MakeRoll("Roll", {0.0f, 5.0f}, {0.0f, 0.0f});
    auto* mirror = roll->AddComponent<MirrorBounce>();

    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int misses = 0, hits = 0;
    const int trials = 4000;
    for (int trial = 0; trial < trials; ++trial) {
        const Wall& w = walls[trial % 2];
        const float speed = trial % 4 < 2 ? 50.0f : 100.0f;
        mirror->SetEnabled(trial % 3 != 0);
        mirror->speed = speed;
        // In the wall's frame: start above it, heading down at up to 85 degrees from its normal.
        const float heading = (unit(rng) * 2.0f - 1.0f) * 85.0f * kPi / 180.0f;
        const glm::vec2 dir = Rotate({0.0f, -1.0f}, heading);
        const float toWall = 0.26f + unit(rng) * 3.0f;
        const float along = (unit(rng) * 2.0f - 1.0f) * 2.5f;
        const glm::vec2 aim = {along, 0.05f};  // where the path meets the face
        const glm::vec2 startLocal = aim - dir * (toWall / std::max(0.1f, -dir.y));
        const glm::vec2 start = w.center + Rotate(startLocal, w.angle);
        Place(roll, start, Rotate(dir, w.angle) * speed);

        glm::vec2 prevLocal = startLocal;
        const int steps = static_cast<int>(std::ceil((glm::length(startLocal - aim) + 2.0f) / (speed * kStep))) + 2;
        bool missed = false;
        for (int s = 0; s < steps && !missed; ++s) {
            Physics2D::Simulate(kStep);
            const glm::vec2 local = Rotate(Pos(roll) - w.center, -w.angle);
            // Crossing the wall's mid-line within its length, or ending a step sunk into it.
            if (prevLocal.y > 0.0f && local.y <= 0.0f) {
                const float t = prevLocal.y / (prevLocal.y - local.y);
                if (std::abs(prevLocal.x + t * (local.x - prevLocal.x)) <= 3.0f) missed = true;
            }
            if (std::abs(local.x) < 3.0f && local.y < 0.05f + 0.2f - 0.03f) missed = true;
            prevLocal = local;
        }
        hits += prevLocal.y > 0.0f && Rotate(roll->GetComponent<Rigidbody2D>()->velocity(), -w.angle).y > 0.0f;
        misses += missed;
    }
    EXPECT_EQ(misses, 0) << "of " << trials;
    // Nearly every roll came back off the wall (a few graze past its ends).
    EXPECT_GT(hits, trials * 9 / 10);
}

TEST_F(PhysicsSweep, NoTriggerIsSkippedWhateverItsThicknessAndTheSpeed) {
    const float thickness[] = {0.05f, 0.1f, 0.2f, 0.3f};
    std::vector<PhysicsRecorder*> gates;
    for (int i = 0; i < 4; ++i) {
        auto* gate = MakeBox("Gate" + std::to_string(i), {static_cast<float>(i) * 30.0f, 0.0f}, {thickness[i], 8.0f},
                             0.0f, true);
        gates.push_back(gate->AddComponent<PhysicsRecorder>());
    }
    auto* roll = MakeRoll("Roll", {-5.0f, 20.0f}, {0.0f, 0.0f});
    auto* onRoll = roll->AddComponent<PhysicsRecorder>();

    std::mt19937 rng(77u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int wrong = 0;
    const int trials = 4000;
    for (int trial = 0; trial < trials; ++trial) {
        const int g = trial % 4;
        const float speed = 5.0f + unit(rng) * 95.0f;
        const float heading = (unit(rng) * 2.0f - 1.0f) * 75.0f * kPi / 180.0f;
        const glm::vec2 dir = Rotate({1.0f, 0.0f}, heading);
        const float before = 0.25f + thickness[g] * 0.5f + unit(rng) * 2.0f;
        const glm::vec2 gateAt = {static_cast<float>(g) * 30.0f, (unit(rng) * 2.0f - 1.0f) * 2.0f};
        Place(roll, gateAt - dir * (before / dir.x), dir * speed);
        for (auto* rec : gates) rec->entries.clear();
        onRoll->entries.clear();

        const float travel = (2.0f * before + thickness[g] + 0.6f) / dir.x;
        const int steps = static_cast<int>(std::ceil(travel / (speed * kStep))) + 1;
        for (int s = 0; s < steps; ++s) Physics2D::Simulate(kStep);

        const auto& seen = gates[static_cast<std::size_t>(g)]->entries;
        const bool ok = seen.size() == 2 && seen[0].kind == "trigger-enter" && seen[1].kind == "trigger-exit" &&
                        onRoll->entries.size() == 2 && onRoll->entries[0].kind == "trigger-enter" &&
                        onRoll->entries[1].kind == "trigger-exit";
        wrong += !ok;
    }
    EXPECT_EQ(wrong, 0) << "of " << trials;
}

TEST_F(PhysicsSweep, TriggerTouchedOnlyAtTheBounceInsideAStepIsSeen) {
    // The roll meets the wall mid-step and reflects; a small trigger next to the wall lies on the
    // bent path only, not on the straight line from where the step began to where it ended.
    MakeBox("Wall", {0.1f, 0.0f}, {0.2f, 40.0f});
    auto* gate = MakeBox("Gate", {-0.25f, 0.0f}, {0.05f, 0.3f}, 0.0f, true);
    auto* onGate = gate->AddComponent<PhysicsRecorder>();
    auto* roll = MakeRoll("Roll", {-5.0f, 0.0f}, {0.0f, 0.0f});
    roll->AddComponent<MirrorBounce>()->speed = 100.0f;
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int wrong = 0;
    const int trials = 300;
    for (int trial = 0; trial < trials; ++trial) {
        // Travel to the wall, of the step's 2.0: clear of the gate both where it starts and where it ends.
        const float before = 0.6f + unit(rng) * 0.8f;
        const glm::vec2 dir = glm::normalize(glm::vec2(1.0f, 1.0f));
        const glm::vec2 contact = {-0.3f, (unit(rng) * 2.0f - 1.0f) * 0.1f};
        Place(roll, contact - dir * before, dir * 100.0f);
        onGate->entries.clear();
        Physics2D::Simulate(kStep);
        const bool ok = onGate->entries.size() == 2 && onGate->entries[0].kind == "trigger-enter" &&
                        onGate->entries[1].kind == "trigger-exit" && Pos(roll).y > contact.y;
        wrong += !ok;
        Place(roll, {-5.0f, 0.0f}, {0.0f, 0.0f});
        Physics2D::Simulate(kStep);
    }
    EXPECT_EQ(wrong, 0) << "of " << trials;
}
