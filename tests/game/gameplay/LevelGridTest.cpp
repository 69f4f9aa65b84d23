/*
 * Checks how a text grid becomes the tiles of a level: first the parser alone, then an object
 * template whose LevelGrid lays tiles in the Tilemap beside it, from which the TilemapCollider2D
 * takes its cells for raycasts. The parsed layout counts its rows from the top, while tile cells
 * count theirs from the bottom. Bad input is expected to stop at parse time with a ContentError,
 * and the tests look for fragments of its message, not the whole text.
 */
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "support/game/PlayFixture.h"
#include "game/gameplay/level/LevelGrid.h"
#include "game/gameplay/level/LevelLayout.h"
#include "game/settings/Settings.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using ::testing::HasSubstr;
using test::PlayFixture;

class Grid : public PlayFixture {};

TEST_F(Grid, ALayoutIsReadFromTheTopRowDownOneCharacterACell) {
    // The last row, "#,,,", is three empty fields after the '#', so it is four cells wide like the
    // others; the newline at the end adds no fourth row.
    auto layout = LevelLayout::Parse("#,#,#,#\n#,., ,X\n#,,,\n", "L.csv");
    ASSERT_EQ(layout->width(), 4);
    ASSERT_EQ(layout->height(), 3);
    EXPECT_EQ(layout->At(0, 0), '#');
    EXPECT_EQ(layout->At(1, 1), '.');
    EXPECT_EQ(layout->At(2, 1), ' ') << "a blank cell is empty";
    EXPECT_EQ(layout->At(3, 1), 'X');
    // The last field of the last row is empty text and reads as a space, the same as the written
    // blank at (2, 1).
    EXPECT_EQ(layout->At(3, 2), ' ');
}

TEST_F(Grid, BadLayoutsNameTheFileAndThePlace) {
    // Lines and columns count from 1: the "##" is the second field of the second row. The next
    // case puts a row of three under a row of two.
    const struct {
        const char* text;
        std::vector<const char*> fragments;
    } cases[] = {
        {"#,#\n#,##\n", {"L.csv", "line 2", "column 2", "not one character"}},
        {"#,#\n#,#,#\n", {"L.csv", "line 2"}},
        {"", {"L.csv", "no rows"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelLayout::Parse(c.text, "L.csv");
            ADD_FAILURE() << "parsed";
        } catch (const engine::ContentError& e) {
            for (const char* f : c.fragments) EXPECT_THAT(e.what(), HasSubstr(f));
        }
    }
}

TEST_F(Grid, TheLegendLaysTilesAndTheColliderFollows) {
    const char* text = R"({
      "name": "Room",
      "children": [ { "name": "Walls", "position": [-2, -1], "components": [
          { "type": "Tilemap" }, { "type": "TilemapCollider2D" },
          { "type": "LevelGrid", "fields": { "layout": "test/levels/Room", "legend": ["# Wall", "b Brick"] } } ] } ]
    })";
    auto room = engine::ObjectTemplate::Parse(text, "Room.json");
    engine::GameObject* go = engine::Instantiate(room);
    auto* walls = go->transform().Find("Walls")->gameObject().GetComponent<engine::Tilemap>();
    ASSERT_NE(walls, nullptr);
    // Room.csv: "#,#,#" over "#,.,b": the bottom row is row 0.
    EXPECT_EQ(walls->tileCount(), 5);
    // Cell (0, 1) is the first character of the top row, '#'; cell (2, 0) is the last of the
    // bottom row, 'b'.
    EXPECT_EQ(walls->GetTile({0, 1})->name(), "Wall");
    EXPECT_EQ(walls->GetTile({2, 0})->name(), "Brick");
    // The '.' has no legend entry and lays no tile, which leaves five tiles in six cells.
    EXPECT_FALSE(walls->HasTile({1, 0}));
    driver.Frames(3);  // the collider takes the cells before a physics step
    auto* collider = walls->gameObject().GetComponent<engine::TilemapCollider2D>();
    EXPECT_EQ(collider->cells().size(), 5u);
    // The walls object sits at (-2, -1): cell (0, 1) spans x -2..-1, y 0..1.
    const engine::RaycastHit2D down = engine::Physics2D::Raycast({-1.5f, 3.0f}, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.point.y, 1.0f, 1e-3f) << "the top of cell (0, 1)";
    // The ray runs up column 1, x -1..0. Cell (1, 0) spans y -1..0 and is open, so the first hit
    // is the bottom of cell (1, 1) at -1 + 1 = 0.
    const engine::RaycastHit2D up = engine::Physics2D::Raycast({-0.5f, -3.0f}, {0.0f, 1.0f}, 10.0f);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up.point.y, 0.0f, 1e-3f) << "through the open cell (1, 0) to the bottom of (1, 1)";
}

TEST_F(Grid, ABadLegendOrLayoutFailsAtLoadNamingFileObjectAndField) {
    const struct {
        const char* legend;
        const char* layout;
        std::vector<const char*> fragments;
    } cases[] = {
        {R"(["# Wall"])", "test/levels/Room", {"Bad.json", "Bad/Walls", "LevelGrid", "'layout'", "'b' is not in the legend", "Room.csv", "line 2, column 3"}},
        {R"(["# Nowhere", "b Brick"])", "test/levels/Room", {"Bad.json", "'legend'", "Nowhere"}},
        {R"(["## Wall"])", "test/levels/Room", {"'legend'", "not \"c TileName\""}},
        {R"(["# Wall", "# Brick"])", "test/levels/Room", {"'legend'", "named twice"}},
        {R"(["# Wall"])", "test/levels/Ragged", {"Bad.json", "'layout'", "Ragged.csv", "line 2"}},
        {R"(["# Wall"])", "test/levels/Missing", {"Bad.json", "'layout'", "Missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.legend);
        // The layout name is put between quotes, while the legend is already a JSON array and goes
        // in as it is.
        const std::string text = std::string(R"({"name": "Bad", "children": [ { "name": "Walls", "components": [
            { "type": "Tilemap" }, { "type": "LevelGrid", "fields": { "layout": ")") + c.layout +
                                 R"(", "legend": )" + c.legend + "} } ] } ] }";
        try {
            // Parsing alone has to throw; no object is built from the template here.
            engine::ObjectTemplate::Parse(text, "Bad.json");
            ADD_FAILURE() << "parsed";
        } catch (const engine::ContentError& e) {
            for (const char* f : c.fragments) EXPECT_THAT(e.what(), HasSubstr(f));
        }
    }
}

}  // namespace
}  // namespace game
