// A full-screen ad stops the game under it, as a phone stops the app it covers: the roll in
// flight, the end-of-level wait and the game clock stand still until the ad ends, the driver's
// touches are refused meanwhile, and the banner stops nothing.
#include "support/apps/SimFixture.h"

#include "engine/core/GameObject.h"

namespace brimlo::test {
namespace {

using json = nlohmann::json;

class SimAdPause : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        options.firstScene = "Loading";  // the ads come with the loading scene
        options.seed = 1;
    }
    void IntoPlay() {
        Ask("frames 1");
        ASSERT_EQ(Ask("consent agree")["stored"], 1);
        Ask("wait 5.6");
        ASSERT_EQ(Ask("state")["ad"]["kind"], "app_open");
        Ask("ad close");
        Ask("wait 1");
        ASSERT_EQ(Ask("fire app Play")["permitted"], true);
        ASSERT_TRUE(Ask("until play=Aiming 5")["reached"].get<bool>());
        Ask("frames 2");
    }
    json State() { return Ask("state"); }
    static std::vector<double> At(const json& state) {
        return {state["roll"]["position"][0].get<double>(), state["roll"]["position"][1].get<double>()};
    }
    // Throws at 8 degrees on the first level (lost at the eleventh reflection) and returns the
    // game time of the throw.
    double Throw() {
        const double at = State()["time"].get<double>();
        EXPECT_EQ(Ask("throw 8")["play"], "Running");
        return at;
    }
};

TEST_F(SimAdPause, ARollInFlightWaitsUnderAnAppOpenAdAndFliesOnFromWhereItWas) {
    IntoPlay();
    // The banner is up and stops nothing: game time runs under it.
    ASSERT_NE(engine::GameObject::Find("AdBanner"), nullptr);
    const double before = State()["time"].get<double>();
    Ask("wait 1");
    EXPECT_NEAR(State()["time"].get<double>() - before, 1.0, 1e-6);

    // The same throw without an ad, for its flight time and reflections.
    const double plainStart = Throw();
    ASSERT_TRUE(Ask("until play=Lost 10")["reached"].get<bool>());
    json plain = State();
    const double plainFlight = plain["time"].get<double>() - plainStart;
    Ask("retry");
    Ask("frames 2");

    const double start = Throw();
    Ask("frames 12");
    // Away and back mid-flight: the app-open ad comes up over the roll (a frame after the return).
    Ask("pause");
    Ask("resume");
    Ask("frames 1");
    json flying = State();
    ASSERT_EQ(flying["play"], "Running");
    ASSERT_EQ(flying["ad"]["kind"], "app_open");
    Ask("wait 3");
    json covered = State();
    EXPECT_EQ(covered["play"], "Running");
    EXPECT_EQ(At(covered), At(flying)) << "the roll stands still under the ad";
    EXPECT_EQ(covered["roll"]["CountReflect"], flying["roll"]["CountReflect"]);
    EXPECT_EQ(covered["time"], flying["time"]) << "no game time passes";
    EXPECT_GT(covered["frame"].get<int>(), flying["frame"].get<int>() + 170) << "while frames do";

    for (const char* touch : {"tap GamePlayingPanel.replayButton", "aim 30", "release", "throw 30"}) {
        const json refused = Ask(touch);
        EXPECT_FALSE(refused["ok"].get<bool>()) << touch;
        EXPECT_NE(Error(refused).find("an ad covers the screen"), std::string::npos) << touch << ": " << Error(refused);
    }
    EXPECT_EQ(At(State()), At(flying)) << "a refused touch runs no frame";

    ASSERT_EQ(Ask("ad close")["ad"]["kind"], "app_open");
    ASSERT_TRUE(Ask("until play=Lost 10")["reached"].get<bool>());
    json lost = State();
    EXPECT_EQ(lost["level"], "1");
    EXPECT_EQ(lost["roll"]["CountReflect"], plain["roll"]["CountReflect"]);
    EXPECT_NEAR(lost["time"].get<double>() - start, plainFlight, 1.0 / 60 + 1e-6)
        << "the flight took the game time it takes without the ad";
}

TEST_F(SimAdPause, TheEndOfLevelPanelWaitsItsSecondOfGameTimeUnderAnAppOpenAd) {
    IntoPlay();
    Throw();
    ASSERT_TRUE(Ask("until play=Lost 10")["reached"].get<bool>());
    // Away and back at once: the app-open ad comes up over the lost level.
    Ask("pause");
    Ask("resume");
    Ask("frames 1");  // the app-open SDK hears of the return on the next frame
    ASSERT_EQ(State()["ad"]["kind"], "app_open");
    Ask("wait 3");
    EXPECT_EQ(State()["panels"], json::array()) << "no end-of-level panel under the ad";
    Ask("ad close");
    Ask("wait 0.9");
    EXPECT_EQ(State()["panels"], json::array()) << "the second is counted from the loss in game time";
    Ask("wait 0.2");
    EXPECT_EQ(State()["panels"], json::array({"EndGamePanel"}));
}

TEST_F(SimAdPause, TouchesWorkAgainOnceTheAdHasEnded) {
    IntoPlay();
    ASSERT_EQ(Ask("tap GamePlayingPanel.tipButton")["ok"], true);  // the tip: a rewarded video
    ASSERT_EQ(State()["ad"]["placement"], "enable_tip_line");
    EXPECT_FALSE(Ask("aim 80")["ok"].get<bool>());
    ASSERT_EQ(Ask("ad fail")["ad"]["placement"], "enable_tip_line");
    Ask("frames 1");
    EXPECT_EQ(Ask("aim 80")["ok"], true);
    Ask("frames 1");
    EXPECT_EQ(Ask("release")["ok"], true);
    Ask("frames 1");
    EXPECT_EQ(State()["play"], "Running");
}

}  // namespace
}  // namespace brimlo::test
