// The driver through the loading screen and the ads: the consent popup, the ad on screen in
// `state`, and `ad finish|close|fail` deciding it.
#include "support/apps/SimFixture.h"

#include "game/services/AdManager.h"

#include <fstream>

namespace brimlo::test {
namespace {

using json = nlohmann::json;

class SimAds : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        options.firstScene = "Loading";
    }
    // From the first launch to the lobby: agree, wait for the app-open ad and close it.
    void ThroughLoading() {
        Ask("frames 1");
        ASSERT_EQ(Ask("consent agree")["stored"], 1);
        Ask("wait 5.6");
        ASSERT_EQ(Ask("state")["ad"]["kind"], "app_open");
        ASSERT_TRUE(Ask("ad close")["ok"].get<bool>());
        Ask("wait 1");
        const json state = Ask("state");
        ASSERT_EQ(state["scene"], "Lobby");
        // `state` asked during loading made no manager of its own: the lobby's took over.
        ASSERT_EQ(state["app"], "LobbyHome");
    }
};

TEST_F(SimAds, TheGameStartsInTheLoadingSceneAndTheConsentIsAskedOnce) {
    json state = Ask("state");
    EXPECT_EQ(state["scene"], "Loading");
    EXPECT_EQ(state["ad"], nullptr);
    EXPECT_EQ(state["app"], nullptr) << "no game manager before the lobby";
    Ask("wait 10");
    EXPECT_EQ(Ask("state")["scene"], "Loading") << "waiting for the answer";
    EXPECT_EQ(Ask("prefs")["prefs"]["showGDPR"], 1);

    EXPECT_EQ(Ask("consent disagree")["stored"], 2);
    const json refused = Ask("consent agree");
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_NE(Error(refused).find("the consent popup is not shown"), std::string::npos);
    EXPECT_FALSE(Ask("consent maybe")["ok"].get<bool>());

    Reboot();
    Ask("frames 1");
    EXPECT_FALSE(Ask("consent agree")["ok"].get<bool>()) << "not shown again";
    EXPECT_EQ(Ask("prefs")["prefs"]["IronSource_Consent"], 2);
}

TEST_F(SimAds, TheAdOnScreenIsInStateAndItsOutcomeIsTheDriversToDecide) {
    ThroughLoading();
    json answer = Ask("ad finish");
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(Error(answer).find("no ad is on screen"), std::string::npos);
    answer = Ask("ad skip");
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(Error(answer).find("finish, close or fail"), std::string::npos);

    // A rewarded video asked for the way the shop asks: paid only when watched to the end.
    game::AdManager* ads = game::AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    int paid = 0;
    ASSERT_TRUE(ads->ShowRewardedAd([&](int) { ++paid; }, "reward_skin", 0));
    EXPECT_EQ(Ask("state")["ad"], json::parse(R"({"kind": "rewarded", "placement": "reward_skin"})"));
    Ask("wait 2");
    EXPECT_EQ(Ask("ad close")["ad"]["kind"], "rewarded");
    Ask("wait 1");
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Ask("state")["ad"], nullptr);

    ASSERT_TRUE(ads->ShowRewardedAd([&](int) { ++paid; }, "reward_skin", 0));
    Ask("frames 1");
    EXPECT_EQ(Ask("ad finish")["ok"], true);
    Ask("wait 1");
    EXPECT_EQ(paid, 1);

    ASSERT_TRUE(ads->ShowRewardedAd([&](int) { ++paid; }, "skip_level", 3));
    EXPECT_EQ(Ask("ad fail")["ok"], true);
    Ask("wait 1");
    EXPECT_EQ(paid, 1);
    bool failLogged = false;
    const json lines = Ask("log");
    for (const auto& line : lines["lines"]) failLogged |= line.get<std::string>() == "RewardedVideoOnAdShowFailedEvent";
    EXPECT_TRUE(failLogged);
}

// A won level from the second map on asks for an interstitial "level_win"; it shows once the
// capping time has passed, is reported, and the game is paused until it is closed.
TEST_F(SimAds, AWonLevelBringsAnInterstitialOnceTheCappingTimeHasPassed) {
    options.seed = 1;
    ThroughLoading();
    ASSERT_TRUE(Ask("fire app Play")["permitted"].get<bool>());
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    Ask("skip");
    ASSERT_EQ(Ask("state")["level"], "2");
    // Within the first 20 s of the ads: the request is refused and nothing is reported.
    Ask("throw 77");  // straight at the receiver of level 2
    ASSERT_TRUE(Ask("until play=Won 5")["reached"].get<bool>());
    Ask("wait 1.1");
    EXPECT_EQ(Ask("state")["ad"], nullptr);
    Ask("events");
    Ask("retry");
    ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
    Ask("wait 20");  // past the capping time, counted from the start of the ads
    Ask("throw 77");  // straight at the receiver of level 2
    ASSERT_TRUE(Ask("until play=Won 5")["reached"].get<bool>());
    Ask("wait 1.1");  // the end-of-level message comes a second after the win
    json state = Ask("state");
    ASSERT_EQ(state["ad"], json::parse(R"({"kind": "interstitial", "placement": "level_win"})"));
    bool reported = false;
    const json events = Ask("events");
    for (const auto& e : events["events"])
        reported |= e["name"] == "interstitial_show" && e["params"]["placement"] == "level_win" &&
                    e["params"]["level"] == "2";
    EXPECT_TRUE(reported) << events.dump();
    EXPECT_EQ(Ask("ad close")["ad"]["placement"], "level_win");
}

TEST_F(SimAds, AnAdsFileIsReadAndABadOneIsNamedInTheLog) {
    const auto file = folder / "ads.json";
    std::filesystem::create_directories(folder);
    std::ofstream(file) << R"({"appOpen": {"tierFill": [0, 0, 0]}, "rewarded": {"fill": "lots"}})";
    options.adsFile = file;
    Ask("frames 1");
    bool named = false;
    const json logged = Ask("log");
    for (const auto& line : logged["lines"])
        named |= line.get<std::string>().find("ad settings " + file.string() + ": rewarded.fill = \"lots\" is not a number") !=
                 std::string::npos;
    EXPECT_TRUE(named);
    Ask("consent agree");
    Ask("wait 6");
    EXPECT_EQ(Ask("state")["scene"], "Lobby") << "no app-open ad filled: the lobby comes without one";

    std::string error;
    EXPECT_FALSE(SimOptions::Parse({"--ads"}, error));
    EXPECT_FALSE(SimOptions::Parse({"--ads", ""}, error));
    EXPECT_NE(error.find("--ads needs a file"), std::string::npos);
    auto parsed = SimOptions::Parse({"--ads", "a.json", "--first-scene", "Lobby"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->adsFile, std::filesystem::path("a.json"));
    EXPECT_EQ(parsed->firstScene, "Lobby");
    EXPECT_EQ(SimOptions::Parse({}, error)->firstScene, "Loading");
}

}  // namespace
}  // namespace brimlo::test
