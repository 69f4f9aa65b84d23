// The lobby and the shop through the driver, as a player taps them: the settings switches kept
// across restarts, a skin bought with a rewarded ad, selected and worn in the next level, a level
// chosen in the selector and played, and screenshots of the lobby and the shop at phone size.
#include "support/apps/SimFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/anim/SkeletonGraphic.h"
#include "game/lobby/LobbyHomePanel.h"
#include "game/manager/GameManager.h"
#include "game/skin/Skin.h"
#include "game/skin/SkinInventory.h"
#include "game/ui/SettingsMenu.h"

#include <cstdlib>
#include <functional>

namespace brimlo::test {
namespace {

using json = nlohmann::json;

class SimLobby : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        options.screenWidth = 540;
        options.screenHeight = 1170;
        options.seed = 3;
    }
    void ToLobbyHome() { ASSERT_TRUE(Ask("until app=LobbyHome 5")["reached"].get<bool>()); }
    void Tap(const std::string& target) {
        const json answer = Ask("tap " + target);
        ASSERT_TRUE(answer["ok"].get<bool>()) << target << ": " << Error(answer);
    }
    static std::string SpriteOf(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        const engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name : "";
    }
    static float MasterDb() {
        float db = 0.0f;
        engine::AudioMixer::Main().GetFloat("Master", db);
        return db;
    }
};

TEST_F(SimLobby, TheSwitchesTakeEffectAndAreKeptAcrossARestart) {
    ToLobbyHome();
    const std::string sound = "LobbyUI/LobbyHomePanel/SafeFrame/SettingsMenu/Sound";
    EXPECT_EQ(SpriteOf(sound), "ButtonUI/Setting_Button_Sound_On");
    Tap("SettingsMenu.settingButton");
    Ask("wait 0.3");
    Tap("SettingsMenu.onOffSoundButton");
    Tap("SettingsMenu.onOffVibrateButton");
    EXPECT_EQ(MasterDb(), engine::AudioMixer::kSilentDb);
    const json prefs = Ask("prefs")["prefs"];
    EXPECT_EQ(prefs[game::GameManager::SOUND_ON_KEY], 0);
    EXPECT_EQ(prefs[game::GameManager::VIBRATION_ON_KEY], 0);

    // The shop and back reload nothing and keep the switches off.
    Tap("LobbyHomePanel.shopButton");
    Tap("SkinShopPanel.backButton");
    EXPECT_FALSE(game::GameManager::Instance()->isSoundOn());

    engine::AudioMixer::Main().Reset();
    Reboot();
    ToLobbyHome();
    EXPECT_EQ(MasterDb(), engine::AudioMixer::kSilentDb) << "sound off is silent from the first frame";
    EXPECT_FALSE(game::GameManager::Instance()->isVibration());
    EXPECT_EQ(SpriteOf(sound), "ButtonUI/Setting_Button_Sound_Off");
    EXPECT_EQ(SpriteOf("LobbyUI/LobbyHomePanel/SafeFrame/SettingsMenu/Vibrate"), "ButtonUI/Setting_Button_Vibrate_Off");
}

TEST_F(SimLobby, ASkinBoughtWithARewardedAdAndSelectedIsWornInTheNextLevel) {
    options.firstScene = "Loading";
    Ask("frames 1");
    ASSERT_TRUE(Ask("consent agree")["ok"].get<bool>());
    Ask("wait 5.6");
    if (Ask("state")["ad"] != nullptr) Ask("ad close");
    Ask("wait 1");
    ToLobbyHome();

    Tap("LobbyHomePanel.shopButton");
    EXPECT_EQ(Ask("state")["app"], "Shopping");
    Ask("frames 1");  // the screen builds its lists before its first frame
    // The second boy: for sale, not yet selectable.
    EXPECT_FALSE(Ask("tap SkinShopItemPanel#2.SelectButton")["ok"].get<bool>());
    Tap("SkinShopItemPanel#2.BuyWithAdsButton");
    EXPECT_EQ(Ask("state")["ad"], json::parse(R"({"kind": "rewarded", "placement": "reward_skin"})"));
    ASSERT_TRUE(Ask("ad finish")["ok"].get<bool>());
    Ask("wait 1");
    EXPECT_EQ(Ask("state")["balances"]["Ads"], 0.0) << "paid with the ad's own unit";
    EXPECT_FALSE(Ask("tap SkinShopItemPanel#2.BuyWithAdsButton")["ok"].get<bool>()) << "bought: no ad button";
    Tap("SkinShopItemPanel#2.SelectButton");
    EXPECT_FALSE(Ask("tap SkinShopItemPanel#2.SelectButton")["ok"].get<bool>()) << "in use: inert";
    Tap("SkinShopItemPanel#1.SelectButton");  // the default boy is selectable again...
    Tap("SkinShopItemPanel#2.SelectButton");  // ...and the new one chosen after all

    Tap("SkinShopPanel.backButton");
    EXPECT_EQ(Ask("state")["app"], "LobbyHome");
    // The lobby shows the chosen boy at once, the girl still in her default.
    auto* home = engine::GameObject::FindObjectOfType<game::LobbyHomePanel>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->boyAnimation.Get(), nullptr);
    ASSERT_NE(home->girlAnimation.Get(), nullptr);
    EXPECT_EQ(home->boyAnimation->skinName(), "Skin6");
    EXPECT_EQ(home->girlAnimation->skinName(), "Skin13");
    Tap("LobbyHomePanel.playButton");
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    const game::SkinInventory* worn = game::GameManager::Instance()->SkinInventory();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->BoySkin()->Name(), "Skin6");
    EXPECT_EQ(worn->GirlSkin()->Name(), "Skin13");
}

TEST_F(SimLobby, TheLevelSelectorOpensOnlyOpenLevelsAndLeadsIntoPlayOfTheChosenOne) {
    ToLobbyHome();
    Tap("LobbyHomePanel.levelButton");
    EXPECT_EQ(Ask("state")["app"], "SelectingMap");
    Tap("ItemLevel#2.button");  // level 2 is locked: nothing happens
    EXPECT_EQ(Ask("state")["scene"], "Lobby");
    Tap("LevelSelectPanel.backButton");
    EXPECT_EQ(Ask("state")["app"], "LobbyHome");

    // With three levels open, the third one is played.
    engine::PreferenceStore::Default().SetInt("UNLOCKED_LEVELS", 3);
    Reboot();
    ToLobbyHome();
    Tap("LobbyHomePanel.levelButton");
    Tap("LevelSelectPanel.nextButton");
    Tap("LevelSelectPanel.prevButton");
    Tap("ItemLevel#3.button");
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    const json state = Ask("state");
    EXPECT_EQ(state["map"]["order"], 3);
    EXPECT_EQ(state["level"], "3");
    EXPECT_EQ(state["app"], "Playing");
}

// Screenshots at 540x1170 checked at a few points: the panel is there and its text is drawn.
class SimScreens : public SimLobby {
protected:
    struct Shot {
        std::shared_ptr<engine::Texture> png;
        int w = 0, h = 0;
        engine::Rgba8 At(int x, int y) const {
            const auto& px = png->pixels();
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            return {px[i], px[i + 1], px[i + 2], px[i + 3]};
        }
        // Pixels of the rectangle (x0, y0)-(x1, y1) for which the test holds.
        int Count(int x0, int y0, int x1, int y1, const std::function<bool(engine::Rgba8)>& test) const {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
            return n;
        }
    };
    Shot Take(const std::string& name) {
        const std::filesystem::path path = folder / (name + ".png");
        const json answer = Ask("screenshot " + path.string());
        if (!answer["ok"].get<bool>()) {
            ADD_FAILURE() << Error(answer);
            return {};
        }
        Shot shot;
        shot.png = engine::Texture::FromPng(name + "-shot", path);
        shot.w = shot.png->width();
        shot.h = shot.png->height();
        EXPECT_EQ(shot.w, 540);
        EXPECT_EQ(shot.h, 1170);
        EXPECT_EQ(shot.png->pixels().size(), 540u * 1170u * 4u);
        return shot;
    }
    static bool Near(engine::Rgba8 c, int r, int g, int b, int tolerance = 24) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
};

// The canvas is 1080 units wide: one unit is half a pixel here.
TEST_F(SimScreens, TheLobbyShowsItsBackgroundTitleAndAFlickeringPlayButtonWithItsLabel) {
    ToLobbyHome();
    Ask("wait 0.5");
    const Shot shot = Take("lobby");
    if (!shot.png || shot.png->pixels().empty()) GTEST_SKIP() << "this build has no offscreen renderer";
    EXPECT_TRUE(Near(shot.At(270, 4), 104, 206, 250)) << "the sky at the top";
    // The title ribbon and its white name.
    EXPECT_GT(shot.Count(115, 140, 425, 260, [](engine::Rgba8 c) { return c.r > 200 && c.g < 150 && c.b < 130; }), 4000);
    EXPECT_GT(shot.Count(115, 140, 425, 260, [](engine::Rgba8 c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 800);
    // The play button, tinted warm by its flicker, and its dark label.
    EXPECT_GT(shot.Count(140, 640, 400, 730, [](engine::Rgba8 c) { return c.r > 200 && c.g > 140 && c.b < 150; }), 6000);
    EXPECT_GT(shot.Count(140, 640, 400, 730, [](engine::Rgba8 c) { return c.r < 130 && c.g < 90 && c.b < 60; }), 600);
    // The shop button in its purple.
    EXPECT_GT(shot.Count(100, 900, 200, 980, [](engine::Rgba8 c) { return Near(c, 150, 96, 230, 40); }), 800);
}

TEST_F(SimScreens, TheShopShowsItsTitleAndBothListsWithTheDefaultsInUse) {
    ToLobbyHome();
    Tap("LobbyHomePanel.shopButton");
    Ask("frames 2");
    const Shot shot = Take("shop");
    if (!shot.png || shot.png->pixels().empty()) GTEST_SKIP() << "this build has no offscreen renderer";
    EXPECT_TRUE(Near(shot.At(270, 4), 160, 120, 240)) << "the shop's purple at the top";
    EXPECT_GT(shot.Count(95, 25, 445, 95, [](engine::Rgba8 c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 800)
        << "the title";
    const auto green = [](engine::Rgba8 c) { return Near(c, 39, 174, 96, 30); };
    const auto orange = [](engine::Rgba8 c) { return Near(c, 250, 152, 40, 40); };
    // First entry of each list in use, the second for sale; the girls' row 325 pixels lower.
    for (int row : {0, 325}) {
        EXPECT_GT(shot.Count(20, 340 + row, 170, 410 + row, green), 2000) << "row " << row;
        EXPECT_GT(shot.Count(187, 340 + row, 337, 410 + row, orange), 2000) << "row " << row;
        EXPECT_GT(shot.Count(187, 340 + row, 337, 410 + row, [](engine::Rgba8 c) { return c.r > 235 && c.g > 235 && c.b > 235; }),
                  60)
            << "the ad button's label, row " << row;
    }
}

}  // namespace
}  // namespace brimlo::test
