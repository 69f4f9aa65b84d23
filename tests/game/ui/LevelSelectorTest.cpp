// The lobby's level selector: pages of six entries with their labels, locks and the entries past
// the last level hidden; wrapping pages; and the way through the "Game" scene into play of the
// chosen level.
#include "engine/setup/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/settings/Settings.h"
#include "game/ui/ItemLevel.h"
#include "game/ui/LevelChoice.h"
#include "game/ui/LevelSceneStart.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/UIComponents.h"
#include "support/game/EconomyFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::GameObject;

// Six entries, each a label and a lock.
std::string SelectorTemplate() {
    // Assembles the entries as JSON text. The object references are paths such as "Item0/Label",
    // so the entry's name goes in three times: once as the name and once in each path.
    std::string entries;
    for (int i = 0; i < 6; ++i) {
        // Puts the comma before every entry but the first, since JSON allows none after the last.
        if (i) entries += ",";
        const std::string name = "Item" + std::to_string(i);
        entries += R"({ "name": ")" + name + R"(",
          "components": [ { "type": "ItemLevel", "fields": { "levelText": ")" + name + R"(/Label", "lockObject": ")" +
                   name + R"(/Lock" } } ],
          "children": [ { "name": "Label", "components": [ { "type": "Text" } ] }, { "name": "Lock" } ] })";
    }
    return R"({ "name": "LevelSelector", "components": [ { "type": "LevelSelector" } ], "children": [ )" + entries + "] }";
}

class LevelSelectorTest : public test::EconomyFixture {
protected:
    // Runs no frame, unlike the shop screen's fixture. A test that needs the lobby home state
    // calls driver.Frame() itself.
    void SetUp() override {
        EconomyFixture::SetUp();
        engine::RegisterEngineComponents();
        RegisterUIComponents();
    }
    // The selector fills its first page while it is being created, so tests store the unlocked
    // count before calling this and can look at the entries right after.
    LevelSelector* Spawn() {
        GameObject* go = engine::Instantiate(engine::ObjectTemplate::Parse(SelectorTemplate(), "test/LevelSelector.json"));
        return go->GetComponent<LevelSelector>();
    }
    struct Shown {
        std::vector<std::string> labels;  // of the visible entries
        std::vector<bool> locked;
    };
    // Skips hidden entries in both lists alike, so the same index in labels and locked always
    // means the same entry.
    static Shown Look(const LevelSelector& selector) {
        Shown shown;
        for (const auto& item : selector.itemLevels()) {
            if (!item->gameObject().activeSelf()) continue;
            shown.labels.push_back(item->levelText->text);
            shown.locked.push_back(item->lockObject->activeSelf());
        }
        return shown;
    }
};

TEST_F(LevelSelectorTest, PagesShowSixLevelsHideThosePastTheLastAndLockAllButTheOpenOnes) {
    LevelSelector* selector = Spawn();
    ASSERT_EQ(selector->itemLevels().size(), 6u);
    // Ten levels at six a page make two pages, numbered 0 and 1, the second with four entries.
    EXPECT_EQ(selector->HighestPage(), 1);
    Shown page0 = Look(*selector);
    EXPECT_EQ(page0.labels, (std::vector<std::string>{"LevelController 1", "LevelController 2", "LevelController 3",
                                                      "LevelController 4", "LevelController 5", "LevelController 6"}));
    // Nothing is stored yet, and the first level is open all the same.
    EXPECT_EQ(page0.locked, (std::vector<bool>{false, true, true, true, true, true}));

    selector->NextPage();
    EXPECT_EQ(selector->currentPage(), 1);
    Shown page1 = Look(*selector);
    EXPECT_EQ(page1.labels, (std::vector<std::string>{"LevelController 7", "LevelController 8", "LevelController 9",
                                                      "LevelController 10"}));
    // The parentheses matter: this is four times true, while braces would make a list of two
    // values.
    EXPECT_EQ(page1.locked, std::vector<bool>(4, true));

    // Wrapping both ways; entries hidden on page 1 come back on page 0.
    selector->NextPage();
    EXPECT_EQ(selector->currentPage(), 0);
    EXPECT_EQ(Look(*selector).labels.size(), 6u);
    selector->PrevPage();
    EXPECT_EQ(selector->currentPage(), 1);
    selector->PrevPage();
    EXPECT_EQ(selector->currentPage(), 0);
}

TEST_F(LevelSelectorTest, TheStoredUnlockedCountOpensLevelsBelowIt) {
    prefs().SetInt(LevelSettings::PLAYER_PREFS_UNLOCKED_LEVELS, 8);
    LevelSelector* selector = Spawn();
    EXPECT_EQ(Look(*selector).locked, std::vector<bool>(6, false));
    selector->NextPage();
    // Eight open levels cover the whole first page and the first two of the second: 7 and 8 are
    // open, 9 and 10 are locked.
    EXPECT_EQ(Look(*selector).locked, (std::vector<bool>{false, false, true, true}));
}

TEST_F(LevelSelectorTest, ALockedLevelOpensNothingAnOpenOneOpensTheGameSceneWithTheChoice) {
    int built = 0;
    // The scene's builder only counts, so `built` tells how often the level scene was really
    // opened.
    engine::SceneManager::RegisterScene(LevelSelector::LEVEL_SCENE, [&](engine::Scene&) { ++built; });
    LevelSelector* selector = Spawn();
    // Level 2 shows its lock with one level open, and stays shut.
    selector->GoLevel(1);
    // An index outside the page is ignored, below zero as well as past the end. No scene is opened
    // and no choice is left behind.
    selector->GoLevel(-1);
    selector->GoLevel(99);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(LevelChoice::Take(), std::nullopt);

    prefs().SetInt(LevelSettings::PLAYER_PREFS_UNLOCKED_LEVELS, 8);
    // A new selector is made after the stored count has changed, so that its entries are set up
    // with the new value.
    selector = Spawn();
    selector->NextPage();
    // GoLevel takes the position on the current page, counted from 0. On page 1 position 2 is
    // index 6 + 2 = 8, which is level 9.
    selector->GoLevel(2);  // level 9: shut
    EXPECT_EQ(built, 0);
    selector->GoLevel(1);  // level 8
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), LevelSelector::LEVEL_SCENE);
    // The choice is counted from 0 over all pages, 6 + 1 = 7 for level 8. Taking it also clears
    // it, so a second call finds nothing.
    EXPECT_EQ(LevelChoice::Take(), std::optional<int>(7));
    EXPECT_EQ(LevelChoice::Take(), std::nullopt) << "taken once";
}

TEST_F(LevelSelectorTest, TheGameSceneGoesIntoPlayAndLeavesThePlayersMarksAndTheChoiceForThePlay) {
    engine::SceneManager::RegisterScene(LevelSelector::LEVEL_SCENE, [](engine::Scene&) {
        GameObject::Create("Start")->AddComponent<LevelSceneStart>();
    });
    // An empty builder is enough: the scene only has to be known by name.
    engine::SceneManager::RegisterScene(GameManager::GAME_SCENE, {});
    driver.Frame();  // into the lobby home
    manager->Fire(sdk::GameTrigger::SelectMap);
    MapNamed("D").Activate();  // the player had got further
    // Five open levels include the third one, which is chosen below. Without this only the first
    // would open.
    prefs().SetInt(LevelSettings::PLAYER_PREFS_UNLOCKED_LEVELS, 5);
    Spawn()->GoLevel(2);  // the third level: map C
    // Entering play takes several steps, so the loop runs frames until the state is reached. The
    // limit of ten keeps a failure from hanging the test.
    for (int i = 0; i < 10 && manager->CurrentState->Value() != sdk::GameState::Playing; ++i) driver.Frame();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::Playing);
    // The player's place is kept; the level play of the game scene takes the choice.
    EXPECT_TRUE(MapNamed("D").IsActivated());
    // The start of the scene must leave the choice untaken, since taking it clears it. The value
    // is still 2, the index of map C.
    EXPECT_EQ(LevelChoice::Take(), std::optional<int>(2));
}

TEST_F(LevelSelectorTest, BackLeavesTheSelectionForTheLobbyHome) {
    // The manager has to be in the lobby home before SelectMap is fired.
    driver.Frame();
    manager->Fire(sdk::GameTrigger::SelectMap);
    Spawn()->BackToLobby();
    EXPECT_EQ(manager->CurrentState->Value(), sdk::GameState::LobbyHome);
}

// A registry of a hundred ordered maps: the selector pages through all of them.
class HundredLevelSelectorTest : public LevelSelectorTest {
protected:
    // The base fills the registry first, and the orders from 6 to 100 then follow on from its own
    // maps.
    void Author(GameResources& r) override {
        LevelSelectorTest::Author(r);
        for (int order = 6; order <= 100; ++order) AddMap(r, fmt::format("M{}", order), order, MapThemeEnum::Dog, false);
    }
};

TEST_F(HundredLevelSelectorTest, EveryOrderedMapHasAnEntryAndTheLastPageEndsAtTheHundredth) {
    prefs().SetInt(LevelSettings::PLAYER_PREFS_UNLOCKED_LEVELS, 100);
    LevelSelector* selector = Spawn();
    EXPECT_EQ(LevelSelector::LevelCount(), 100);
    // Pages are counted from 0: 99, the index of the last level, divided by 6 is 16 with the
    // remainder dropped.
    EXPECT_EQ(selector->HighestPage(), 16);
    selector->NextPage();
    EXPECT_EQ(Look(*selector).labels.front(), "LevelController 7") << "page 1 no longer ends at the tenth level";
    selector->PrevPage();
    // The first step back goes from page 1 to page 0, and this one wraps round to 16. That page
    // starts at index 16 * 6 = 96, so levels 97 to 100 fill only four of its six places.
    selector->PrevPage();  // round to the last page
    EXPECT_EQ(selector->currentPage(), 16);
    EXPECT_EQ(Look(*selector).labels, (std::vector<std::string>{"LevelController 97", "LevelController 98",
                                                                "LevelController 99", "LevelController 100"}));
    int built = 0;
    engine::SceneManager::RegisterScene(LevelSelector::LEVEL_SCENE, [&](engine::Scene&) { ++built; });
    // Position 4 would be index 96 + 4 = 100, one past the last. Position 3 below gives 99, the
    // hundredth level, which is the choice expected at the end.
    selector->GoLevel(4);  // past the hundredth: nothing
    EXPECT_EQ(built, 0);
    selector->GoLevel(3);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(LevelChoice::Take(), std::optional<int>(99));
}

}  // namespace
}  // namespace game
