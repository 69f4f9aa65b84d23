// Tile outlines: merged cells, holes, corner-only neighbours, and bounces that match a single box.
#include "support/EngineFixture.h"

#include "support/engine/PhysicsTestScene.h"
#include "engine/physics/TileOutline.h"
#include "engine/physics/TilemapCollider2D.h"

#include <cmath>
#include <random>

using namespace engine;
using brimlo::test::MakeBox;
using brimlo::test::MakeRoll;
using brimlo::test::MirrorBounce;
using brimlo::test::PhysicsRecorder;

namespace {

// Shoelace sum: positive for a counter-clockwise loop, negative for a clockwise one, which is how
// a hole is told from an outer edge. The modulo joins the last corner back to the first, and an
// empty loop gives 0.
float SignedArea(const std::vector<glm::ivec2>& loop) {
    float a = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec2 p = loop[i], q = loop[(i + 1) % loop.size()];
        a += p.x * q.y - p.y * q.x;
    }
    return a * 0.5f;
}

}  // namespace

TEST(TileOutline, MergesCellsIntoCornerOnlyLoops) {
    struct Case {
        const char* what;
        std::vector<glm::ivec2> cells;
        std::vector<float> areas;  // signed area of each loop, in order found
        std::vector<std::size_t> corners;
    };
    // Corners are counted as well as areas because an unmerged outline has the same area: the
    // border of the four-tile row passes 10 grid points, but only its 4 corners may remain. For
    // the ring, the outer loop of 3 x 3 = 9 has to come before the hole of -1.
    const Case cases[] = {
        {"a row of tiles is one box", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {4.0f}, {4}},
        {"an L", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, {5.0f}, {6}},
        {"a ring has a hole running the other way",
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         {9.0f, -1.0f},
         {4, 4}},
        {"cells touching at a corner stay apart", {{0, 0}, {1, 1}}, {1.0f, 1.0f}, {4, 4}},
        {"repeated cells count once", {{5, 5}, {5, 5}}, {1.0f}, {4}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto loops = TraceTileOutlines(c.cells);
        // Stops the test on a mismatch, since the loop below uses the loop's index to read areas
        // and corners.
        ASSERT_EQ(loops.size(), c.areas.size()) << c.what;
        for (std::size_t i = 0; i < loops.size(); ++i) {
            EXPECT_FLOAT_EQ(SignedArea(loops[i]), c.areas[i]) << c.what;
            EXPECT_EQ(loops[i].size(), c.corners[i]) << c.what;
        }
    }
}

class TilemapCollider : public brimlo::test::EngineFixture {};

TEST_F(TilemapCollider, BouncesOffAWallOfTilesMatchASingleBox) {
    // The same floor twice, 20 x 1: once as 20 tiles merged by the tile collider, once as one box.
    auto* tiles = GameObject::Create("Tiles");
    std::vector<glm::ivec2> cells;
    for (int x = -10; x < 10; ++x) cells.push_back({x, -1});
    tiles->AddComponent<TilemapCollider2D>()->SetCells(cells, {1.0f, 1.0f});
    const glm::vec2 boxOrigin{0.0f, 100.0f};
    // Cells in row -1 have their top at y 0, so a box 1 high centred at 99.5 has its top at 100.
    // Each roll then sees the same floor, shifted by boxOrigin, and the two stay far apart.
    MakeBox("Box", boxOrigin + glm::vec2(0.0f, -0.5f), {20.0f, 1.0f});

    auto* overTiles = MakeRoll("OverTiles", {0.0f, 50.0f}, {0.0f, 0.0f});
    auto* overBox = MakeRoll("OverBox", {0.0f, 60.0f}, {0.0f, 0.0f});
    auto* onTiles = overTiles->AddComponent<PhysicsRecorder>();
    auto* onBox = overBox->AddComponent<PhysicsRecorder>();
    overTiles->AddComponent<MirrorBounce>();
    overBox->AddComponent<MirrorBounce>();

    std::mt19937 rng(9u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int differ = 0, tilted = 0;
    const int trials = 2000;
    // Odd trials aim exactly at a whole x, where two tiles meet; even ones land up to half a unit
    // to either side.
    for (int trial = 0; trial < trials; ++trial) {
        // Aimed at the seams on purpose half of the time.
        const float x = std::round((unit(rng) * 2.0f - 1.0f) * 7.0f) + (trial % 2 ? 0.0f : unit(rng) - 0.5f);
        // Kept within 80 degrees of straight down, so dir.y stays clear of zero for the division
        // below.
        const float angle = (unit(rng) * 2.0f - 1.0f) * 80.0f * 3.14159265f / 180.0f;
        const glm::vec2 dir{std::sin(angle), -std::cos(angle)};
        const float height = 0.25f + unit(rng) * 1.5f;
        // Backs up along the path so that the roll's centre starts at the given height and heads
        // for (x, 0). At height 1 and 60 degrees, dir.y is -0.5 and the start lies 2 units back.
        const glm::vec2 start = glm::vec2(x, 0.0f) - dir * (height / -dir.y);
        onTiles->entries.clear();
        onBox->entries.clear();
        overTiles->transform().SetPosition({start, 0.0f});
        overBox->transform().SetPosition({start + boxOrigin, 0.0f});
        overTiles->GetComponent<Rigidbody2D>()->SetVelocity(dir * 50.0f);
        overBox->GetComponent<Rigidbody2D>()->SetVelocity(dir * 50.0f);
        // At speed 50 a step covers 1 unit, so a path of 2 units takes 2 steps, plus one spare.
        const int steps = static_cast<int>(std::ceil(glm::length(start - glm::vec2(x, 0.0f)) / (50.0f * 0.02f))) + 1;
        for (int s = 0; s < steps; ++s) Physics2D::Simulate(0.02f);

        // A roll that met nothing counts as a difference, and front() must not be called on an
        // empty list.
        if (onTiles->entries.empty() || onBox->entries.empty()) {
            ++differ;
            continue;
        }
        const glm::vec2 nt = onTiles->entries.front().normal, nb = onBox->entries.front().normal;
        differ += glm::distance(nt, nb) > 1e-3f;
        // Both floors are flat, so a sideways part in the normal would mean the roll caught on a
        // seam between tiles. This is counted apart from differ, which only compares the two
        // floors.
        tilted += std::abs(nt.x) > 1e-3f;
        const glm::vec2 vt = overTiles->GetComponent<Rigidbody2D>()->velocity();
        const glm::vec2 vb = overBox->GetComponent<Rigidbody2D>()->velocity();
        // Compares the speeds after the bounce too, so one trial can add 2 to differ.
        differ += glm::distance(vt, vb) > 1e-2f;

    }
    EXPECT_EQ(differ, 0) << "of " << trials;
    EXPECT_EQ(tilted, 0) << "of " << trials;
}

TEST_F(TilemapCollider, FollowsCellSizeOffsetAndTransformAndIsHollowFromInside) {
    auto* tiles = GameObject::Create("Tiles");
    tiles->transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* map = tiles->AddComponent<TilemapCollider2D>();
    map->SetOffset({0.0f, -1.0f});
    map->SetCells({{0, 0}, {1, 0}, {2, 0}}, {0.5f, 2.0f});  // spans x 10..11.5, y -1..1
    // No frame or step runs between SetCells and this ray, so the new outline has to be in place
    // by the time of the query.
    const RaycastHit2D hit = Physics2D::Raycast({9.0f, 0.5f}, {1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), tiles);
    EXPECT_NEAR(hit.point.x, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // x 11.2 falls in the third cell, 11.0 to 11.5, so this also shows that the row reaches that
    // far.
    const RaycastHit2D top = Physics2D::Raycast({11.2f, 3.0f}, {0.0f, -1.0f}, 5.0f);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top.point.y, 1.0f, 1e-4f);
    // From inside the cells nothing is met, as from inside a box.
    EXPECT_FALSE(Physics2D::Raycast({10.7f, 0.0f}, {1.0f, 0.0f}, 5.0f));
    // New cells replace the old outline.
    map->SetCells({{0, 5}}, {0.5f, 2.0f});
    // Cell (0, 5) spans y 5 * 2 - 1 = 9 to 11, so the ray at 0.5 finds the old place empty and the
    // one at 10 hits.
    EXPECT_FALSE(Physics2D::Raycast({9.0f, 0.5f}, {1.0f, 0.0f}, 5.0f));
    EXPECT_TRUE(Physics2D::Raycast({9.0f, 10.0f}, {1.0f, 0.0f}, 5.0f));
}
