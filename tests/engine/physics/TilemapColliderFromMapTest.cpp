/*
 * Checks a tile collider that takes its cells from a tilemap on the same object. SetUp lays a wall
 * of six tiles; the tests then edit the map or the collider, run frames so that a change can reach
 * the collider, and judge by its cell count or by how far a ray gets.
 */
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "support/EngineFixture.h"

namespace {

using brimlo::test::EngineFixture;
using engine::GameObject;
using engine::Physics2D;

class TilemapColliderFromMap : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        purple = std::make_shared<engine::Tile>("Wall", engine::Sprites::Get("White"));
        toilet = std::make_shared<engine::Tile>("Toilet_Wall", engine::Sprites::Get("White"));
        auto* go = GameObject::Create("Tiles");
        map = go->AddComponent<engine::Tilemap>();
        map->cellSize = {0.5f, 0.5f};
        for (int x = 0; x < 6; ++x) map->SetTile({x, 4}, purple);  // a wall from y=2 to y=2.5
        collider = go->AddComponent<engine::TilemapCollider2D>();
    }
    // A ray up the middle of the map from below the wall.
    float HitDistance() {
        // x 1.25 is the middle of column 2, which spans 1.0 to 1.5. A miss gives -1, which no hit
        // distance can equal.
        auto hit = Physics2D::Raycast({1.25f, 0.0f}, {0.0f, 1.0f}, 10.0f);
        return hit ? hit.distance : -1.0f;
    }
    std::shared_ptr<engine::Tile> purple, toilet;
    engine::Tilemap* map = nullptr;
    engine::TilemapCollider2D* collider = nullptr;
};

TEST_F(TilemapColliderFromMap, TakesTheMapsCellsAndCellSize) {
    driver.Frame();
    EXPECT_EQ(collider->cells().size(), 6u);
    EXPECT_EQ(collider->cellSize(), glm::vec2(0.5f));
    EXPECT_NEAR(HitDistance(), 2.0f, 1e-4f);
}

TEST_F(TilemapColliderFromMap, FollowsLayoutChangesButNotTileSwaps) {
    driver.Frame();
    const auto version = map->layoutVersion();
    EXPECT_EQ(map->SwapTile(purple.get(), toilet), 6);  // re-tiling for a theme
    EXPECT_EQ(map->layoutVersion(), version);
    map->SetTile({2, 4}, nullptr);  // open a gap above the ray
    driver.Frames(2);
    EXPECT_EQ(collider->cells().size(), 5u);
    EXPECT_FLOAT_EQ(HitDistance(), -1.0f);
    // Row 2 starts at 2 * 0.5 = 1, so the ray from y 0 now stops after 1 unit.
    map->SetTile({2, 2}, toilet);
    driver.Frames(2);
    EXPECT_NEAR(HitDistance(), 1.0f, 1e-4f);
}

TEST_F(TilemapColliderFromMap, AuthoredCellsStayWhenTheMapIsNotUsed) {
    // The map holds seven tiles by the time frames run, so a count of 1 means the authored cell
    // was kept.
    collider->useTilemap = false;
    collider->SetCells({{0, 0}}, glm::vec2(1.0f));
    map->SetTile({9, 9}, purple);
    driver.Frames(2);
    EXPECT_EQ(collider->cells().size(), 1u);
}

}  // namespace
