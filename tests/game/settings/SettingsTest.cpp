/*
 * Checks the saved player settings, the random level picker, the fixed name tables and the listing
 * of child objects. The store tests set raw keys through prefs() and read them back through the
 * settings calls, or the other way round, so the key names themselves are pinned. The stored
 * PLAYER_PREF_MODE steers some calls that are given no mode, which makes the order of calls within
 * a test matter. The picker and the tables need neither store nor log, so they run without the
 * engine fixture.
 */
#include "game/settings/Settings.h"
#include "support/EngineFixture.h"

#include <set>

namespace game {
namespace {

using brimlo::test::EngineFixture;

class SettingsTest : public EngineFixture {};

TEST_F(SettingsTest, EmptyStoreDefaults) {
    EXPECT_EQ(Settings::GetGold(), 0);
    EXPECT_EQ(Settings::GetUsingSkinKey(), "Skin17");
    EXPECT_EQ(Settings::GetCurrentLevel_PlayMode(), 0);
    EXPECT_EQ(Settings::GetUnlockLevel_PlayMode(), 0);
    EXPECT_EQ(LevelSettings::GetUnlockedLevels(), 1);
    Settings::SetGold(12);
    EXPECT_EQ(prefs().GetInt("Gold"), 12);
}

TEST_F(SettingsTest, SetCurrentLevelFallsBackToPlayerModeAndDropsTheValue) {
    // With no mode stored yet, the first call only writes PLAYER_MODE and loses the 7; the same
    // call repeated finds that mode and stores it.
    Settings::SetCurrentLevel_PlayMode(7);
    EXPECT_FALSE(prefs().HasKey("CurrentLevel"));
    EXPECT_EQ(prefs().GetString("PLAYER_PREF_MODE"), "PLAYER_MODE");
    Settings::SetCurrentLevel_PlayMode(7);
    EXPECT_EQ(prefs().GetInt("CurrentLevel"), 7);

    // An unknown mode name must leave the player's level alone: CurrentLevel stays 7, not 9.
    Settings::SetCurrentLevel_PlayMode("odd", 9);
    EXPECT_EQ(prefs().GetInt("CurrentLevel"), 7);
    Settings::SetCurrentLevel_PlayMode("ENEMY_MODE", 4);
    EXPECT_EQ(prefs().GetInt("CurrentLevel_ENEMY_MODE"), 4);
    EXPECT_EQ(Settings::GetCurrentLevel_PlayMode("ENEMY_MODE"), 4);
    EXPECT_EQ(Settings::GetCurrentLevel_PlayMode("enemy_mode"), 0);  // exact comparison
}

TEST_F(SettingsTest, ModeLessReadsDifferBetweenCurrentAndUnlock) {
    prefs().SetString("PLAYER_PREF_MODE", "ENEMY_MODE");
    prefs().SetInt("CurrentLevel", 3);
    prefs().SetInt("UnlockLevel", 5);
    prefs().SetInt("UnlockLevel_ENEMY_MODE", 8);
    EXPECT_EQ(Settings::GetCurrentLevel_PlayMode(), 3);  // whatever the stored mode
    // The stored ENEMY_MODE picks the suffixed key, so this gives 8 and not the 5 under
    // UnlockLevel.
    EXPECT_EQ(Settings::GetUnlockLevel_PlayMode(), 8);
    Settings::SetUnlockLevel_PlayMode(9);
    EXPECT_EQ(prefs().GetInt("UnlockLevel_ENEMY_MODE"), 9);
}

TEST_F(SettingsTest, SetUnlockLevelWithAnUnknownModeStoresNothing) {
    prefs().SetString("PLAYER_PREF_MODE", "SOMETHING");
    Settings::SetUnlockLevel_PlayMode(3);
    EXPECT_FALSE(prefs().HasKey("UnlockLevel"));
    EXPECT_FALSE(prefs().HasKey("UnlockLevel_ENEMY_MODE"));
    // An unknown mode that is already stored is kept, not replaced by PLAYER_MODE as happens when
    // none is stored.
    EXPECT_EQ(prefs().GetString("PLAYER_PREF_MODE"), "SOMETHING");
}

TEST(Settings, RandomLevelClearsAFullListAndNeverReturnsTheTopValue) {
    std::mt19937 random(1234);
    std::vector<int> full;
    // The list holds all 99 values from 0 to 98, leaving nothing free to draw, so the call empties
    // the caller's own list.
    for (int i = 0; i <= 98; ++i) full.push_back(i);
    int r = Settings::getRandomLevel(full, random);
    EXPECT_TRUE(full.empty());
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 98);
    std::set<int> seen;
    std::vector<int> none;
    // About 200 draws per value and a fixed seed make a missed value a repeatable sign of a wrong
    // range.
    for (int i = 0; i < 20000; ++i) seen.insert(Settings::getRandomLevel(none, random));
    EXPECT_EQ(seen.size(), 99u);
    EXPECT_EQ(seen.count(99), 0u);
    std::vector<int> some = {1, 2, 3};
    for (int i = 0; i < 200; ++i) EXPECT_EQ(std::count(some.begin(), some.end(), Settings::getRandomLevel(some, random)), 0);
}

TEST(Settings, TablesAndNames) {
    EXPECT_EQ(Settings::CatchSounds[2], Settings::CatchSounds[0]);
    EXPECT_EQ(Settings::ThrowSounds[2], "Throw");
    EXPECT_EQ(Settings::CatchSounds[3], "Dog hurt");
    EXPECT_EQ(Settings::ThrowSounds[1], "Football kick");
    ASSERT_EQ(Settings::skinTitles.size(), 17u);
    EXPECT_EQ(Settings::skinTitles.front(), (std::pair<std::string, std::string>{"Skin1", "Doge"}));
    EXPECT_EQ(Settings::skinTitles.back(), (std::pair<std::string, std::string>{"Skin17", "Skull"}));
    EXPECT_EQ(Settings::skinTitles[9].first, "Skin10");
    EXPECT_TRUE(Settings::isDefaultSkin("Skin17"));
    EXPECT_FALSE(Settings::isDefaultSkin("skin17"));
    EXPECT_EQ(Settings::GetSkinKey("Skin3"), "SKIN_Skin3");
    EXPECT_EQ(LevelSettings::MAX_LEVEL / LevelSettings::LEVELS_PER_PAGE, 1);
}

class ChildObjects : public EngineFixture {};

TEST_F(ChildObjects, PreOrderWithoutTheRootAndEachNameLogged) {
    auto* root = engine::GameObject::Create("Root");
    auto make = [](const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetParent(&parent->transform());
        return go;
    };
    auto* a = make("A", root);
    make("A1", a);
    make("A2", a);
    // Inactive, yet still expected in the list.
    make("B", root)->SetActive(false);
    auto list = Settings::GetChildObjects(root->transform());
    std::vector<std::string> names;
    for (auto* go : list) names.push_back(go->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A2", "B"}));
    std::vector<std::string> logged;
    for (const auto& l : log.Lines()) logged.push_back(l.text);
    // Compares the whole log, so any extra line written during the test fails it.
    EXPECT_EQ(logged, names);
}

}  // namespace
}  // namespace game
