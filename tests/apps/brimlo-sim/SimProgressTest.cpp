// The player's progress through the driver: the level selector opens the levels reached by wins
// and skips, and a level replayed from the selector leaves the player's place where it was.
#include "support/apps/SimFixture.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/Settings.h"
#include "game/map/MapInventory.h"

namespace brimlo::test {
namespace {

using json = nlohmann::json;

class SimProgress : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        options.seed = 5;
    }
    void ToLobbyHome() { ASSERT_TRUE(Ask("until app=LobbyHome 5")["reached"].get<bool>()); }
    void Tap(const std::string& target) {
        const json answer = Ask("tap " + target);
        ASSERT_TRUE(answer["ok"].get<bool>()) << target << ": " << Error(answer);
    }
    void Aiming() { ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>()); }
    // Wins the level on screen and goes on to the next.
    void WinAndGoOn() {
        Ask("fire play Throw");
        ASSERT_TRUE(Ask("fire play Win")["permitted"].get<bool>());
        Ask("wait 1.5");
        ASSERT_TRUE(Ask("next")["ok"].get<bool>());
    }
    static int Unlocked() {
        return engine::PreferenceStore::Default().GetInt(
            game::LevelSettings::PLAYER_PREFS_UNLOCKED_LEVELS, 1);
    }
    // The order of the map the stored marks lead to.
    int Place() {
        const json state = Ask("state");
        return state["map"]["order"].get<int>();
    }
    // From the lobby: the selector's card of this level (1 to 6, the first page).
    void ChooseLevel(int level) {
        ToLobbyHome();
        Ask("wait 0.5");
        Tap("LobbyHomePanel.levelButton");
        Tap("ItemLevel#" + std::to_string(level) + ".button");
        Aiming();
    }
};

TEST_F(SimProgress, WinsAndSkipsOpenTheSelectorsCardsAndAReplayLeavesThePlayersPlace) {
    ToLobbyHome();
    Tap("LobbyHomePanel.playButton");
    Aiming();
    for (int i = 0; i < 5; ++i) WinAndGoOn();
    EXPECT_EQ(Unlocked(), 6) << "five levels won: cards 1 to 6 open";

    // Card 7 is shut, card 6 is the player's next level and plays as Play would.
    Reboot();
    ToLobbyHome();
    Ask("wait 0.5");
    Tap("LobbyHomePanel.levelButton");
    Tap("LevelSelectPanel.nextButton");
    Tap("ItemLevel#1.button");
    EXPECT_EQ(Ask("state")["app"], "SelectingMap") << "level 7 is locked";
    Tap("LevelSelectPanel.prevButton");
    Tap("ItemLevel#6.button");
    Aiming();
    EXPECT_EQ(Ask("state")["level"], "6");
    for (int i = 0; i < 5; ++i) WinAndGoOn();
    ASSERT_TRUE(Ask("skip")["ok"].get<bool>());  // level 11 skipped
    EXPECT_EQ(Unlocked(), 12);
    ASSERT_EQ(Place(), 12);

    // Level 3 replayed from level 12: shown as level 3; won and on, play is back at 12.
    const auto before = engine::PreferenceStore::Default().Entries();
    Ask("fire app BackToLobbyHome");
    ChooseLevel(3);
    json state = Ask("state");
    EXPECT_EQ(state["map"]["order"], 3);
    EXPECT_EQ(state["level"], "3");
    Ask("fire play Throw");
    Ask("fire play Win");
    Ask("wait 1.5");
    EXPECT_EQ(Unlocked(), 12) << "a replay never lowers the count";
    ASSERT_TRUE(Ask("next")["ok"].get<bool>());
    Aiming();
    state = Ask("state");
    EXPECT_EQ(state["map"]["order"], 12);
    EXPECT_EQ(state["level"], "12");
    // The marks are the ones before the replay; only the win point and the last paying map moved.
    auto after = engine::PreferenceStore::Default().Entries();
    std::erase_if(after, [](const auto& e) {
        return e.first == game::MapInventory::LAST_WON_MAP_ID_KEY || e.first == "-1165577860";
    });
    auto expected = before;
    std::erase_if(expected, [](const auto& e) {
        return e.first == game::MapInventory::LAST_WON_MAP_ID_KEY || e.first == "-1165577860";
    });
    EXPECT_EQ(after, expected);

    // The same after a restart from the lobby: Play resumes at 12.
    Reboot();
    ToLobbyHome();
    Ask("wait 0.5");
    Tap("LobbyHomePanel.playButton");
    Aiming();
    EXPECT_EQ(Ask("state")["level"], "12");
}

}  // namespace
}  // namespace brimlo::test
