// The screens through the headless driver, from the loading screen on: every button tapped by its
// field, the rewarded videos and interstitials they ask for, and screenshots of the in-game and
// end-of-level screens checked at a few known pixels.
#include "brimlo-sim/SimFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "engine/render/LineRenderer.h"

#include <gmock/gmock.h>

namespace brimlo::test {
namespace {

using json = nlohmann::json;

class Screens : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        options.firstScene = "Loading";
    }
    // From the first launch to the first level, aiming: agree, close the app-open ad, play.
    void IntoPlay() {
        Ask("frames 1");
        ASSERT_EQ(Ask("consent agree")["stored"], 1);
        // The app-open ad offered at the end of the loading wait holds loading until it is closed.
        Ask("wait 5.6");
        if (Ask("state")["ad"] != nullptr) Ask("ad close");
        ASSERT_TRUE(Ask("until app=LobbyHome 10")["reached"].get<bool>());
        Ask("frames 2");
        ASSERT_EQ(Ask("fire app Play")["permitted"], true);
        ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
        Ask("frames 2");
        ASSERT_EQ(Ask("state")["panels"], json::array({"GamePlayingPanel"}));
    }
    json State() { return Ask("state"); }
    json Tap(const std::string& target) {
        json answer = Ask("tap " + target);
        EXPECT_TRUE(answer["ok"].get<bool>()) << target << ": " << answer.dump();
        return answer;
    }
    static bool TipLineShown() {
        game::GamePlay* play = game::PlayDriver::Play();
        engine::LineRenderer* line = play && play->currentMapController ? play->currentMapController->lineRenderer() : nullptr;
        return line && line->enabled() && line->positionCount() > 1;
    }
};

TEST_F(Screens, TheTipShowsItsLineOnlyForAVideoWatchedToTheEnd) {
    IntoPlay();
    Tap("GamePlayingPanel.tipButton");
    EXPECT_EQ(State()["ad"], json::parse(R"({"kind": "rewarded", "placement": "enable_tip_line"})"));
    Ask("ad close");
    Ask("wait 1");
    EXPECT_FALSE(TipLineShown()) << "closed early: no tip";

    Tap("GamePlayingPanel.tipButton");
    ASSERT_EQ(State()["ad"]["placement"], "enable_tip_line");
    Ask("ad finish");
    Ask("wait 1");
    EXPECT_TRUE(TipLineShown());
    EXPECT_EQ(State()["play"], "Aiming");
}

TEST_F(Screens, TheTipInFlightReloadsTheLevelAtOnce) {
    IntoPlay();
    Ask("throw 80");
    ASSERT_EQ(State()["play"], "Running");
    Tap("GamePlayingPanel.tipButton");
    const json state = State();
    EXPECT_EQ(state["play"], "Aiming");
    EXPECT_EQ(state["ad"]["placement"], "enable_tip_line");
}

TEST_F(Screens, SkippingFromEitherPanelTakesAWatchedVideoAndLoadsTheNextLevel) {
    IntoPlay();
    Tap("GamePlayingPanel.nextButton");
    ASSERT_EQ(State()["ad"]["placement"], "skip_level");
    Ask("ad close");
    Ask("wait 1");
    EXPECT_EQ(State()["level"], "1") << "closed early: no skip";
    Tap("GamePlayingPanel.nextButton");
    Ask("ad finish");
    Ask("wait 1");
    json state = State();
    EXPECT_EQ(state["level"], "2");
    EXPECT_EQ(state["balances"]["WinPoint"], 1.0) << "a skip pays the map's win point";

    // From the failure mode of the end-of-level panel: off the right wall back into the thrower.
    Ask("throw 0");
    ASSERT_TRUE(Ask("until play=Lost 10")["reached"].get<bool>());
    Ask("wait 1.1");
    ASSERT_EQ(State()["panels"], json::array({"EndGamePanel"}));
    const json ui = Ask("ui");
    EXPECT_THAT(ui["buttons"].dump(), ::testing::HasSubstr("FailPanel/Skip"));
    EXPECT_THAT(ui["buttons"].dump(), ::testing::Not(::testing::HasSubstr("VictoryPanel/Next")));
    Tap("EndGamePanel.SkipButton");
    ASSERT_EQ(State()["ad"]["placement"], "skip_level");
    Ask("ad finish");
    Ask("wait 1");
    state = State();
    EXPECT_EQ(state["level"], "3");
    EXPECT_EQ(state["panels"], json::array({"GamePlayingPanel"}));
}

TEST_F(Screens, BackToTheLobbyAsksForAnInterstitialFromTheSecondLevelOn) {
    IntoPlay();
    Ask("wait 21");  // past the capping time since the ads started
    Tap("GamePlayingPanel.backButton");
    json state = State();
    EXPECT_EQ(state["ad"], nullptr) << "none on the first level";
    ASSERT_TRUE(Ask("until app=LobbyHome 5")["reached"].get<bool>());
    Ask("frames 5");
    EXPECT_EQ(State()["panels"], json::array({"LobbyHomePanel"}));

    ASSERT_EQ(Ask("fire app Play")["permitted"], true);
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    Ask("frames 2");
    Ask("skip");
    ASSERT_EQ(State()["level"], "2");
    Tap("GamePlayingPanel.backButton");
    state = State();
    EXPECT_EQ(state["ad"], json::parse(R"({"kind": "interstitial", "placement": "back_to_lobby"})"));
    EXPECT_EQ(state["app"], "LobbyHome") << "the lobby is on its way behind the ad";
}

TEST_F(Screens, ClaimingTheOfferedThemeTakesAWatchedVideo) {
    IntoPlay();
    // Map 7 in a theme not owned (Captain), and the Football of map 8 still to be had.
    ASSERT_TRUE(game::PlayDriver::SelectMap(7, false));
    Ask("frames 2");
    game::PlayDriver::Play()->Fire(game::GamePlayTrigger::Throw);
    game::PlayDriver::Play()->Fire(game::GamePlayTrigger::Win);
    Ask("wait 1.1");
    ASSERT_EQ(State()["panels"], json::array({"EndGamePanel", "PopupThemeReward"}));
    const double ads = State()["balances"]["Ads"].get<double>();
    auto owned = [this] {
        const json prefs = Ask("prefs")["prefs"];
        int count = 0;
        for (const auto& item : prefs.items()) count += item.key().rfind("Owned", 0) == 0 ? 1 : 0;
        return count;
    };
    const int ownedBefore = owned();
    Tap("PopupThemeRewardPanel.ClaimButton");
    ASSERT_EQ(State()["ad"]["placement"], "reward_theme");
    Ask("ad finish");
    Ask("wait 1");
    const json state = State();
    EXPECT_EQ(state["panels"], json::array({"EndGamePanel"})) << "the popup closed";
    EXPECT_EQ(state["balances"]["Ads"].get<double>(), ads + 1.0) << "the watched video is counted";
    EXPECT_EQ(owned(), ownedBefore + 1) << "the theme is the player's";
}

// Pixels of a screenshot the driver wrote; none without an offscreen renderer.
struct Shot {
    std::shared_ptr<engine::Texture> texture;
    engine::Rgba8 At(int x, int y) const {
        const auto& p = texture->pixels();
        const std::size_t i = (static_cast<std::size_t>(y) * texture->width() + x) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    int CountNotWhite(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const engine::Rgba8 c = At(x, y); c.r < 230 || c.g < 230 || c.b < 230) ++count;
        return count;
    }
    // Whether any pixel of the box is near white: text drawn on a dark or coloured ground.
    bool AnyWhite(int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const engine::Rgba8 c = At(x, y); c.r > 235 && c.g > 235 && c.b > 235) return true;
        return false;
    }
};

class ScreenShots : public Screens {
protected:
    Shot Take(const std::string& name) {
        const std::filesystem::path path = folder / (name + ".png");
        const json answer = Ask("screenshot " + path.string());
        if (!answer["ok"].get<bool>()) return {};
        return {engine::Texture::FromPng("test shot " + name, path)};
    }
    static void ExpectNear(engine::Rgba8 c, int r, int g, int b, const char* what) {
        EXPECT_TRUE(std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12)
            << what << ": (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << "), wanted (" << r << ", " << g << ", " << b << ")";
    }
};

TEST_F(ScreenShots, TheInGameAndEndOfLevelScreensAtPhoneSize) {
    ASSERT_EQ(Ask("screen 540 1170")["ok"], true);
    IntoPlay();
    const Shot aiming = Take("aiming");
    if (!aiming.texture) GTEST_SKIP() << "no offscreen renderer in this build";
    ASSERT_EQ(aiming.texture->width(), 540);
    ASSERT_EQ(aiming.texture->height(), 1170);
    // At half the 1080-unit canvas: the skip button's green left of its label, the back button's
    // white disc, and the level number drawn white on its dark plate.
    ExpectNear(aiming.At(382, 150), 67, 160, 71, "skip button");
    ExpectNear(aiming.At(53, 24), 255, 255, 255, "back button");
    EXPECT_TRUE(aiming.AnyWhite(250, 50, 290, 92)) << "the level number";
    EXPECT_FALSE(aiming.AnyWhite(180, 50, 220, 92)) << "the plate beside it";

    Ask("aim 22");
    Ask("frames 2");
    Ask("release");
    ASSERT_TRUE(Ask("until play=Won 10")["reached"].get<bool>());
    Ask("wait 1.4");
    // The confetti flies in front of the card, then falls away.
    const Shot confetti = Take("confetti");
    Ask("wait 4");
    const Shot won = Take("won");
    EXPECT_GT(confetti.CountNotWhite(35, 730, 120, 850), 40) << "confetti over the card's left margin";
    EXPECT_EQ(won.CountNotWhite(35, 730, 120, 850), 0) << "the bare card";
    // The card, the green next button, the blue banner with its title in white.
    ExpectNear(won.At(480, 600), 255, 255, 255, "card");
    ExpectNear(won.At(140, 800), 67, 160, 71, "next button");
    const engine::Rgba8 banner = won.At(95, 230);
    EXPECT_GT(banner.b, banner.r + 100) << "the blue banner";
    EXPECT_TRUE(won.AnyWhite(150, 220, 390, 250)) << "the title";

    Tap("EndGamePanel.NextButton");
    Ask("throw 0");  // off the right wall back into the thrower
    ASSERT_TRUE(Ask("until play=Lost 10")["reached"].get<bool>());
    Ask("wait 1.2");
    const Shot lost = Take("lost");
    ExpectNear(lost.At(140, 800), 251, 140, 0, "retry button");
    EXPECT_TRUE(lost.AnyWhite(150, 220, 390, 250)) << "the title";
}

}  // namespace
}  // namespace brimlo::test
