// Physics in a level-sized world (~60 colliders): the aim line's ray of length 7, and one fixed step
// with the thrown roll in flight and three plates moved by their Transforms. The *_Box2D variants
// run the same shapes on a bare Box2D world, for the cost of our layer on top.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine;

// Size holds full extents and angle is in degrees. The bare world halves the one and converts the
// other to radians.
struct LevelBox {
    glm::vec2 center, size;
    float angle;
    bool trigger;
};

// A 12 x 20 level: a tiled border, blocks, triggers (receiver, lasers, saws, pipes, thrower).
std::vector<LevelBox> LevelBoxes() {
    std::vector<LevelBox> boxes;
    // A constant seed gives the same boxes on each call, so the engine's world and the bare one
    // hold identical shapes.
    std::mt19937 rng(3u);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Braced initialisers run left to right, so a block takes five draws in a fixed order: x, y,
    // width, height, angle. Centres fall in 1 to 11 by 1 to 19, angles within 45 degrees either
    // way.
    for (int i = 0; i < 44; ++i)
        boxes.push_back({{1.0f + u(rng) * 10.0f, 1.0f + u(rng) * 18.0f}, {0.5f + u(rng) * 1.5f, 0.3f + u(rng) * 0.7f},
                         (u(rng) - 0.5f) * 90.0f, false});
    for (int i = 0; i < 12; ++i)
        boxes.push_back({{1.0f + u(rng) * 10.0f, 1.0f + u(rng) * 18.0f}, {0.6f, 0.6f}, 0.0f, true});
    return boxes;
}

// A ring one cell thick around the 12 x 20 interior. The rows run from -1 to 12 and so own the
// corners, the columns only 0 to 19, which keeps any cell from being listed twice: 28 + 40 = 68
// cells.
std::vector<glm::ivec2> BorderCells() {
    std::vector<glm::ivec2> cells;
    for (int x = -1; x <= 12; ++x) {
        cells.push_back({x, -1});
        cells.push_back({x, 20});
    }
    for (int y = 0; y < 20; ++y) {
        cells.push_back({-1, y});
        cells.push_back({12, y});
    }
    return cells;
}

struct Level {
    std::vector<GameObject*> plates;
    GameObject* roll = nullptr;
};

Level BuildLevel() {
    ResetEngine();
    Level level;
    auto* border = GameObject::Create("Border");
    border->SetTag("Block");
    border->AddComponent<TilemapCollider2D>()->SetCells(BorderCells());
    for (const LevelBox& b : LevelBoxes()) {
        auto* go = GameObject::Create(b.trigger ? "Trigger" : "Block");
        go->transform().SetPosition({b.center, 0.0f});
        go->transform().SetAngle(b.angle);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(b.size);
        box->SetIsTrigger(b.trigger);
    }
    for (int i = 0; i < 3; ++i) {
        auto* plate = GameObject::Create("Plate");
        // Centres at x = 3, 6 and 9, which BM_PhysicsStepLevel then swings the plates around.
        plate->transform().SetPosition({3.0f + 3.0f * static_cast<float>(i), 10.0f, 0.0f});
        plate->AddComponent<BoxCollider2D>()->SetSize({1.5f, 0.2f});
        level.plates.push_back(plate);
    }
    auto* roll = GameObject::Create("Roll");
    roll->transform().SetPosition({6.0f, 0.5f, 0.0f});
    auto* rb = roll->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // At speed 50 a step of 0.02 carries the roll a whole unit, five times a plate's thickness of
    // 0.2. Continuous collision keeps it from passing through between steps.
    rb->SetBullet(true);
    rb->SetFreezeRotation(true);
    rb->SetVelocity(glm::normalize(glm::vec2(0.37f, 1.0f)) * 50.0f);
    auto* circle = roll->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.2f);
    circle->SetFriction(0.0f);
    circle->SetBounciness(1.0f);
    level.roll = roll;
    // The first step of a new world also has to find the initial contacts. Taking it here keeps
    // that out of the timed loops; BareLevel does the same.
    Physics2D::Simulate(0.02f);
    return level;
}

// Unit vectors fanned upwards from 0.2 to about 2.86 radians. The count must stay 64, since the
// ray benches wrap their index with a mask of 63.
std::vector<glm::vec2> AimDirections() {
    std::vector<glm::vec2> dirs;
    for (int i = 0; i < 64; ++i) {
        const float a = 0.2f + 2.7f * static_cast<float>(i) / 64.0f;
        dirs.push_back({std::cos(a), std::sin(a)});
    }
    return dirs;
}

void BM_Raycast7(benchmark::State& state) {
    BuildLevel();
    const auto dirs = AimDirections();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const RaycastHit2D hit = Physics2D::Raycast({6.0f, 0.8f}, dirs[i++ & 63], 7.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    ResetEngine();
}
BENCHMARK(BM_Raycast7);

void BM_PhysicsStepLevel(benchmark::State& state) {
    Level level = BuildLevel();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        // The plates' tweens set their Transforms once per step.
        for (std::size_t p = 0; p < level.plates.size(); ++p) {
            // Plate p swings one unit to either side of its centre, one radian ahead of the plate
            // before: plate 0 covers x from 2 to 4, plate 1 from 5 to 7.
            const float x = 3.0f + 3.0f * static_cast<float>(p) + std::sin(t * 2.0f + static_cast<float>(p));
            level.plates[p]->transform().SetPosition({x, 10.0f, 0.0f});
        }
        Physics2D::Simulate(0.02f);
        // Keep the roll at throw speed as the game does after a bounce.
        auto* rb = level.roll->GetComponent<Rigidbody2D>();
        const glm::vec2 v = rb->velocity();
        // Rescales only when the speed is off by more than 0.001, so an undisturbed roll costs no
        // call. The second test keeps a stopped roll out of normalize, which would divide by zero.
        if (std::abs(glm::length(v) - 50.0f) > 1e-3f && glm::length(v) > 1e-3f) rb->SetVelocity(glm::normalize(v) * 50.0f);
    }
    ResetEngine();
}
BENCHMARK(BM_PhysicsStepLevel);

// ---- the same world on bare Box2D -------------------------------------------------------------

struct BareLevel {
    // The world owns its bodies and frees them when it is destroyed, so the pointers below need no
    // clean-up but must not outlive it. No gravity here matches the roll's gravity scale of 0.
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> plates;
    b2Body* roll = nullptr;

    BareLevel() {
        b2BodyDef def;
        // A default definition makes a static body at the origin; one body carries all the border
        // cells as separate fixtures.
        b2Body* border = world.CreateBody(&def);
        for (glm::ivec2 c : BorderCells()) {
            b2PolygonShape s;
            // SetAsBox takes half extents, and a cell spans from its index to the next, hence the
            // half added to its centre: cell (-1, 20) is centred on (-0.5, 20.5).
            s.SetAsBox(0.5f, 0.5f, b2Vec2(static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f), 0.0f);
            border->CreateFixture(&s, 0.0f);
        }
        for (const LevelBox& b : LevelBoxes()) {
            b2BodyDef d;
            d.position.Set(b.center.x, b.center.y);
            d.angle = b.angle * 3.14159265f / 180.0f;
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(b.size.x * 0.5f, b.size.y * 0.5f);
            b2FixtureDef fd;
            // CreateFixture copies the shape, so a local one may go out of scope afterwards.
            fd.shape = &s;
            fd.isSensor = b.trigger;
            body->CreateFixture(&fd);
        }
        for (int i = 0; i < 3; ++i) {
            b2BodyDef d;
            // Kinematic bodies follow the velocity they are given and are not pushed by the roll's
            // hits.
            d.type = b2_kinematicBody;
            d.position.Set(3.0f + 3.0f * static_cast<float>(i), 10.0f);
            b2Body* body = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(0.75f, 0.1f);
            body->CreateFixture(&s, 1.0f);
            plates.push_back(body);
        }
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.bullet = true;
        d.fixedRotation = true;
        d.position.Set(6.0f, 0.5f);
        const glm::vec2 v = glm::normalize(glm::vec2(0.37f, 1.0f)) * 50.0f;
        d.linearVelocity.Set(v.x, v.y);
        roll = world.CreateBody(&d);
        b2CircleShape c;
        c.m_radius = 0.2f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.friction = 0.0f;
        fd.restitution = 1.0f;
        fd.density = 1.0f;
        roll->CreateFixture(&fd);
        // 8 velocity and 3 position iterations, the same as in the timed loop.
        world.Step(0.02f, 8, 3);
    }
};

class BareClosest final : public b2RayCastCallback {
public:
    // Box2D reports fixtures in no set order. Returning the fraction shortens the ray to this hit,
    // so after one at 0.6 only nearer ones are still reported, and the last one stored is the
    // closest. A ray that meets nothing leaves the pointer null.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = f;
        return fraction;
    }
    b2Fixture* hit = nullptr;
};

void BM_Raycast7_Box2D(benchmark::State& state) {
    BareLevel level;
    const auto dirs = AimDirections();
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec2 d = dirs[i++ & 63];
        // A new callback for each ray, or a miss would still show the previous ray's hit.
        BareClosest cb;
        level.world.RayCast(&cb, b2Vec2(6.0f, 0.8f), b2Vec2(6.0f + 7.0f * d.x, 0.8f + 7.0f * d.y));
        benchmark::DoNotOptimize(cb.hit);
    }
}
BENCHMARK(BM_Raycast7_Box2D);

void BM_PhysicsStepLevel_Box2D(benchmark::State& state) {
    BareLevel level;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        // The velocity 2cos(2t + p) is the derivative of the sin(2t + p) offset in
        // BM_PhysicsStepLevel, so the plates follow nearly the same path, but by velocity instead
        // of by set positions.
        for (std::size_t p = 0; p < level.plates.size(); ++p)
            level.plates[p]->SetLinearVelocity(b2Vec2(2.0f * std::cos(t * 2.0f + static_cast<float>(p)), 0.0f));
        level.world.Step(0.02f, 8, 3);
        const b2Vec2 v = level.roll->GetLinearVelocity();
        // The same speed rule as in the engine's bench; the length test also guards the division.
        if (std::abs(v.Length() - 50.0f) > 1e-3f && v.Length() > 1e-3f) level.roll->SetLinearVelocity((50.0f / v.Length()) * v);
    }
}
BENCHMARK(BM_PhysicsStepLevel_Box2D);

}  // namespace
