/*
 * Checks a tile grid from three sides: editing cells, converting between cells and world
 * positions, and loading tiles from authored text or resource files. The fixture gives each test
 * an empty map and two tiles, and clears the tile registry, which is reached through static calls
 * and so could carry names from one test to the next. Authored data goes in and out through
 * VisitFields, with SetStrings playing the loader.
 */
#include "engine/render/Tilemap.h"

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using engine::Tile;
using engine::Tilemap;

// Sets one list field by name, as a template loader would.
class SetStrings : public engine::FieldVisitor {
public:
    SetStrings(std::string field, std::vector<std::string> value) : field_(std::move(field)), value_(std::move(value)) {}
    std::vector<std::string> seen;
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, glm::vec2&) override {}
    void Field(std::string_view, glm::vec3&) override {}
    void Field(std::string_view, engine::Color&) override {}
    void Field(std::string_view, std::vector<glm::vec2>&) override {}
    // The old value is copied before any replacement, so one visitor can both read a list and
    // overwrite it. Each string list visited replaces the last copy in seen.
    void Field(std::string_view name, std::vector<std::string>& v) override {
        seen = v;
        if (name == field_) v = value_;
    }
    void Field(std::string_view, engine::Ref<engine::GameObject>&) override {}
    void ComponentField(std::string_view, engine::Ref<engine::Component>&, const std::type_info&) override {}

private:
    std::string field_;
    std::vector<std::string> value_;
};

class TilemapTest : public brimlo::test::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the steps below already create engine objects
        // and look up sprites.
        EngineFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::TileAssets::Clear();
        // Both tiles share one sprite, so the tests tell them apart by pointer and not by look.
        wall = std::make_shared<Tile>("Wall", engine::Sprites::Get("White"));
        floor = std::make_shared<Tile>("Floor", engine::Sprites::Get("White"));
        map = engine::GameObject::Create("Grid")->AddComponent<Tilemap>();
    }
    std::shared_ptr<Tile> wall, floor;
    Tilemap* map = nullptr;
};

TEST_F(TilemapTest, BoundsFollowOccupiedCellsIncludingNegativeOnes) {
    EXPECT_EQ(map->cellBounds(), engine::BoundsInt{});
    map->SetTile({-2, 3}, wall);
    map->SetTile({4, -1}, floor);
    // The bounds are a lowest cell and a size: x runs from -2 to 4, which is 7 cells, and y from
    // -1 to 3, which is 5.
    EXPECT_EQ(map->cellBounds(), (engine::BoundsInt{{-2, -1}, {7, 5}}));
    EXPECT_TRUE(map->cellBounds().Contains({4, 3}));
    // The upper edge is exclusive: -2 + 7 = 5 is the first column outside.
    EXPECT_FALSE(map->cellBounds().Contains({5, 3}));
    // Setting a null tile empties the cell, and the bounds shrink back to the one cell left.
    map->SetTile({4, -1}, nullptr);
    EXPECT_EQ(map->cellBounds(), (engine::BoundsInt{{-2, 3}, {1, 1}}));
    EXPECT_EQ(map->tileCount(), 1);
}

TEST_F(TilemapTest, SwapReplacesEveryOccurrenceAndOnlyThose) {
    map->SetTile({0, 0}, wall);
    map->SetTile({1, 0}, floor);
    map->SetTile({5, 5}, wall);
    auto themed = std::make_shared<Tile>("Dog_Wall", engine::Sprites::Get("White"));
    EXPECT_EQ(map->SwapTile(wall.get(), themed), 2);
    EXPECT_EQ(map->GetTile({0, 0}), themed);
    EXPECT_EQ(map->GetTile({5, 5}), themed);
    EXPECT_EQ(map->GetTile({1, 0}), floor);
    // The first swap left no cell holding wall, so a second one finds nothing to replace.
    EXPECT_EQ(map->SwapTile(wall.get(), floor), 0);
}

TEST_F(TilemapTest, CellsMapToTheWorldThroughTheTransformAndCellSize) {
    map->cellSize = {0.5f, 2.0f};
    map->transform().SetPosition({10, 20, 0});
    // Each axis is position plus cell times size: 10 + 2 * 0.5 = 11 and 20 - 1 * 2 = 18. The
    // centre below adds half a cell, 0.25 and 1.
    EXPECT_EQ(map->CellToWorld({2, -1}), glm::vec3(11, 18, 0));
    EXPECT_EQ(map->GetCellCenterWorld({0, 0}), glm::vec3(10.25f, 21, 0));
    // Just below the origin must round down: -0.1 / 0.5 = -0.2 gives cell -1, where truncation
    // would give 0. A point right on a border, as in the next check, belongs to the higher cell.
    EXPECT_EQ(map->WorldToCell({9.9f, 19.9f, 0}), glm::ivec2(-1, -1));
    EXPECT_EQ(map->WorldToCell({10.5f, 22.0f, 0}), glm::ivec2(1, 1));
}

TEST_F(TilemapTest, AuthoredTilesNameRegisteredAssets) {
    engine::TileAssets::Register(wall, "PurpleTile");
    // Each entry is the cell's x, its y and the tile's name, parted by spaces.
    SetStrings load("tiles", {"0 0 Wall", "-3 2 Wall"});
    map->VisitFields(load);
    EXPECT_EQ(map->GetTile({-3, 2}), wall);
    EXPECT_EQ(map->tileCount(), 2);
    SetStrings dump("", {});
    map->VisitFields(dump);
    EXPECT_EQ(dump.seen, (std::vector<std::string>{"0 0 Wall", "-3 2 Wall"}));

    SetStrings missing("tiles", {"0 0 Nope"});
    EXPECT_THROW(map->VisitFields(missing), engine::ContentError);
    SetStrings malformed("tiles", {"zero 0 Wall"});
    EXPECT_THROW(map->VisitFields(malformed), engine::ContentError);
    EXPECT_EQ(map->tileCount(), 2);  // a failed load keeps the map as it was
}

TEST_F(TilemapTest, TileAssetsLoadFromAResourceFolder) {
    const auto tiles = engine::Resources::LoadAll<Tile>("test/render/PurpleTile");
    // The size is asserted because the checks below index both entries.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->name(), "Toilet_Wall");  // by file name
    EXPECT_EQ(tiles[1]->name(), "Wall");
    EXPECT_TRUE(tiles[1]->IsPlainTile());
    EXPECT_FLOAT_EQ(tiles[1]->color().g, 0.3f);
    EXPECT_EQ(tiles[0]->color(), engine::Color::White());

    SetStrings load("tiles", {"1 1 test/render/PurpleTile/Wall"});
    map->VisitFields(load);
    // Comparing shared pointers proves that the path in the entry led to the very object LoadAll
    // returned, not to an equal copy.
    EXPECT_EQ(map->GetTile({1, 1}), tiles[1]);  // the same shared asset

    try {
        engine::Resources::Require<Tile>("test/render/BadTile");
        FAIL() << "a bad colour must not load";
    } catch (const engine::ContentError& e) {
        // The message has to name both the file and the field, so that whoever wrote the asset can
        // find the mistake.
        EXPECT_NE(std::string(e.what()).find("BadTile.json: field 'color'"), std::string::npos) << e.what();
    }
}

}  // namespace
