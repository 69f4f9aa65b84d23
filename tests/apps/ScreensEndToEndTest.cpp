// The screens through the headless driver, from the loading screen on: every button tapped by its
// field, the rewarded videos and interstitials they ask for, and screenshots of the in-game and
// end-of-level screens checked at a few known pixels.
#include "support/apps/SimFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/ui/NoticeLabel.h"
#include "game/ui/EndGamePanel.h"
#include "game/manager/GameManager.h"
#include "game/resources/GameResources.h"
#include "game/reward/ProgressRewardSettings.h"
#include "sdk/money/Wallet.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/render/LineRenderer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

TEST_F(Screens, OfflineTipAndSkipSayNoVideoIsAvailableForTwoSeconds) {
    options.offline = true;
    IntoPlay();
    Ask("wait 3");  // the ad network has failed its loads by now
    const std::string level = State()["level"].get<std::string>();
    for (const char* button : {"GamePlayingPanel.tipButton", "GamePlayingPanel.nextButton"}) {
        SCOPED_TRACE(button);
        Tap(button);
        Ask("frames 1");
        EXPECT_EQ(State()["ad"], nullptr) << "no video";
        const game::NoticeLabel* notice = engine::GameObject::FindObjectOfType<game::NoticeLabel>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->shown());
        const auto text = notice->gameObject().GetComponentsInChildren<engine::Text>();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.front()->text, "No video available right now");
        Ask("wait 1.8");
        EXPECT_TRUE(notice->shown()) << "for two seconds";
        Ask("wait 0.3");
        EXPECT_FALSE(notice->shown());
    }
    EXPECT_EQ(State()["level"], level) << "nothing was skipped";
}

// The progress group of the end-of-level panel, and the card it sits on, as the screen shows them.
struct ProgressOnCard {
    std::vector<engine::Rect> parts;
    engine::Rect card;
};

ProgressOnCard ProgressParts() {
    ProgressOnCard out;
    auto* panel = engine::GameObject::FindObjectOfType<game::EndGamePanel>();
    if (!panel) return out;
    engine::GameObject* group = panel->WinPointProcess.Get();
    if (!group) return out;
    out.card = group->transform().parent()->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (go.GetComponent<engine::Graphic>()) out.parts.push_back(go.GetComponent<engine::RectTransform>()->ScreenRect());
        for (const engine::Transform* child : go.transform().children()) visit(child->gameObject());
    };
    visit(*group);
    return out;
}

TEST_F(Screens, AtAFullBarThePulsingRewardRowStaysInsideTheCardAndShowsTheSkinItGives) {
    IntoPlay();
    // Two points short of the first reward's three: this win fills the bar.
    game::GameManager::Instance()->Wallet()->Deposit(sdk::Price{sdk::Currency::WinPoint, 2.0f});
    Ask("aim 22");
    Ask("frames 2");
    Ask("release");
    ASSERT_TRUE(Ask("until play=Won 10")["reached"].get<bool>());
    Ask("wait 1.2");
    auto* panel = engine::GameObject::FindObjectOfType<game::EndGamePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->progressValue->text, "100%");
    // A whole back-and-forth of the pulse, frame by frame.
    float largest = 0.0f;
    for (int frame = 0; frame < 95; ++frame) {
        Ask("frames 1");
        largest = std::max(largest, panel->WinPointProcess->transform().localScale().x);
        const ProgressOnCard seen = ProgressParts();
        ASSERT_FALSE(seen.parts.empty());
        for (const engine::Rect& r : seen.parts) {
            EXPECT_GE(r.min.x, seen.card.min.x) << "frame " << frame;
            EXPECT_LE(r.max.x, seen.card.max.x) << "frame " << frame;
            EXPECT_GE(r.min.y, seen.card.min.y) << "frame " << frame;
            EXPECT_LE(r.max.y, seen.card.max.y) << "frame " << frame;
        }
    }
    EXPECT_GT(largest, 1.25f) << "the pulse reached its height";
    // The first reward's theme dresses the thrower in the Football skin: its picture is on the gift.
    ASSERT_NE(panel->ProgressRewardSkinImage.Get(), nullptr);
    ASSERT_NE(panel->ProgressRewardSkinImage->sprite(), nullptr);
    EXPECT_EQ(panel->ProgressRewardSkinImage->sprite()->name, "Skins/Boy_Football_Skin1");
}

TEST_F(Screens, PastTheLastRewardTheBarSaysEveryRewardIsCollected) {
    IntoPlay();
    // The last reward claimed: no reward is current any more.
    const game::GameResources& registry = *game::GameManager::Instance()->Resources();
    std::int32_t last = 0, lastOrder = 0;
    for (const auto& [id, order] : registry.MapRewardOrders)
        if (order > lastOrder) {
            last = id;
            lastOrder = order;
        }
    ASSERT_NE(last, 0);
    registry.AllProgressRewardSettings.At(last)->progressReward.Activate();
    // A new game scene: its reward inventory starts past the last reward.
    Tap("GamePlayingPanel.backButton");
    ASSERT_TRUE(Ask("until app=LobbyHome 10")["reached"].get<bool>());
    Ask("wait 2");  // the lobby scene loads in the background
    if (State()["ad"] != nullptr) Ask("ad close");
    ASSERT_EQ(State()["scene"], "Lobby");
    ASSERT_EQ(Ask("fire app Play")["permitted"], true);
    Ask("wait 1");  // and then the game scene
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    Ask("frames 2");
    Ask("aim 22");
    Ask("frames 2");
    Ask("release");
    ASSERT_TRUE(Ask("until play=Won 10")["reached"].get<bool>()) << State().dump();
    Ask("wait 2.5");
    auto* panel = engine::GameObject::FindObjectOfType<game::EndGamePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rewardCaption->text, game::EndGamePanel::ALL_COLLECTED_CAPTION);
    EXPECT_EQ(panel->progressValue->text, "") << "no percentage toward a reward that is not there";
    EXPECT_FLOAT_EQ(panel->WinPointProcessSlider->value(), 1.0f) << "a full bar";
    EXPECT_EQ(panel->WinPointProcess->transform().localScale().x, 1.0f) << "no pulse";
}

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

// WCAG contrast of two colours: (lighter + 0.05) / (darker + 0.05) of their relative luminance.
double Luminance(engine::Rgba8 c) {
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Rgba8 a, engine::Rgba8 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ScreenShots, ThePredictionLineStandsOutFromEveryThemesBackdropAndTiles) {
    ASSERT_EQ(Ask("screen 540 1170")["ok"], true);
    IntoPlay();
    // The first map of each theme, the aim crossing its floor, backdrop and a wall.
    const struct {
        int order;
        const char* theme;
        float degrees;
    } maps[] = {{1, "Toilet", 60}, {8, "Football", 60}, {5, "Captain", 70}, {6, "Dog", 60}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.theme);
        ASSERT_TRUE(game::PlayDriver::SelectMap(m.order, false));
        Ask("frames 2");
        ASSERT_EQ(State()["map"]["theme"], m.theme);
        Ask(fmt::format("aim {} 0.8", m.degrees));
        Ask("frames 3");
        std::vector<engine::LineRenderer*> lines;
        for (engine::LineRenderer* line : engine::GameObject::FindObjectsOfType<engine::LineRenderer>())
            if (line->enabled() && line->gameObject().transform().parent() &&
                line->gameObject().transform().parent()->gameObject().CompareTag("Thrower"))
                lines.push_back(line);
        ASSERT_EQ(lines.size(), 2u) << "the aim line and its outline";
        const Shot both = Take(std::string("line-") + m.theme);
        for (engine::LineRenderer* line : lines)
            if (line->gameObject().name() == "AimOutline") line->SetEnabled(false);
        const Shot bare = Take(std::string("bare-") + m.theme);
        for (engine::LineRenderer* line : lines) line->SetEnabled(false);
        const Shot none = Take(std::string("none-") + m.theme);
        ASSERT_TRUE(both.texture && bare.texture && none.texture);
        // Every pixel the line changes, and how far it stands from what lies under it there.
        auto median = [&](const Shot& with) {
            std::vector<double> contrasts;
            for (int y = 0; y < 1170; ++y)
                for (int x = 0; x < 540; ++x) {
                    const engine::Rgba8 a = with.At(x, y), b = none.At(x, y);
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) contrasts.push_back(Contrast(a, b));
                }
            if (contrasts.size() < 200) return 0.0;
            std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
            return contrasts[contrasts.size() / 2];
        };
        const double outlined = median(both), plain = median(bare);
        std::printf("[ contrast ] %-8s red line alone %.2f:1, with its dark outline %.2f:1\n", m.theme, plain, outlined);
        EXPECT_GE(outlined, 3.0) << "the red line alone: " << plain;
        Ask("release");
        Ask("frames 1");
        if (State()["play"] != "Aiming") game::PlayDriver::Play()->OnRetry();
    }
}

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
    // Inside the plate, clear of its rounded corners (the backdrop shows past them).
    EXPECT_FALSE(aiming.AnyWhite(200, 40, 230, 80)) << "the plate beside it";

    Ask("aim 22");
    Ask("frames 2");
    Ask("release");
    ASSERT_TRUE(Ask("until play=Won 10")["reached"].get<bool>());
    Ask("wait 1.4");
    // The confetti flies over the card, behind its buttons, then falls away.
    const Shot confetti = Take("confetti");
    Ask("wait 4");
    const Shot won = Take("won");
    EXPECT_GT(confetti.CountNotWhite(35, 420, 120, 600), 40) << "confetti over the card's left margin";
    // Never over a button: the next button's green left of its label is whole.
    int covered = 0;
    for (int y = 730; y < 790; ++y)
        for (int x = 140; x < 180; ++x)
            if (const engine::Rgba8 c = confetti.At(x, y); std::abs(c.r - 67) > 12 || std::abs(c.g - 160) > 12 || std::abs(c.b - 71) > 12)
                ++covered;
    EXPECT_EQ(covered, 0) << "confetti over the next button";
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
