/*
 * Drives a simulated ad network through a frame driver and checks both its state and the exact
 * text of the events it raises. The usual path is Init, a frame for the start to take effect, a
 * load, enough time for the load to finish, a show, and then an end by countdown, decision,
 * network destruction or engine reset. An event recorder attached before Init collects what is
 * delivered, and Take hands over the events since the previous Take. The ad on screen and the
 * pause flag are static state outside the network object, so the tests check them separately.
 */
#include "engine/modules/EngineReset.h"
#include "engine/platform/LocalAdNetwork.h"

#include "engine/core/Application.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/AdRecorder.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using brimlo::test::AdRecorder;
using engine::AdOutcome;
using engine::AdScreen;
using engine::AdSettings;
using engine::Application;
using engine::GameObject;
using engine::LocalAdNetwork;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LocalAdNetworkTest : public brimlo::test::EngineFixture {
protected:
    // The tests count against these two lengths: an interstitial ends between 4.9 and 5.1 seconds,
    // a rewarded video between 9.9 and 10.1. Load times keep their defaults, which the tests
    // outwait with 0.6 seconds.
    static AdSettings Quick() {
        AdSettings s;
        s.interstitial.showSeconds = 5.0;
        s.rewarded.showSeconds = 10.0;
        return s;
    }
    // Starts the network and lets its start-up notice through.
    void Start(LocalAdNetwork& net) {
        net.Init("appkey", {});
        // Init alone leaves started() false; the start takes effect in a frame, so the loads that
        // follow depend on this one.
        driver.Frame();
    }
    // Looks the button up afresh by its path in the overlay and gives null when no overlay exists,
    // so callers must check before pressing.
    engine::Button* CloseButton() {
        GameObject* go = GameObject::Find("AdOverlay/Panel/Close");
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(LocalAdNetworkTest, NothingLoadsBeforeTheStartAndStartingReportsOnce) {
    LocalAdNetwork net(Quick());
    AdRecorder rec(net.Events());
    net.LoadInterstitial();
    net.LoadRewardedVideo();
    driver.Frame();
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.loadFailed 508", "rewarded.loadFailed 508"));

    net.Init("4be7d1c20", {});
    // A second Init before the start neither replaces the key nor adds another "init" event.
    net.Init("again", {});
    EXPECT_FALSE(net.started());
    driver.Frames(3);
    EXPECT_TRUE(net.started());
    EXPECT_EQ(net.appKey(), "4be7d1c20");
    EXPECT_THAT(rec.Take(), ElementsAre("init"));
}

TEST_F(LocalAdNetworkTest, ALoadTakesItsTimeAndOneLoadAnswersRepeatedRequests) {
    AdSettings s = Quick();
    s.interstitial.loadSeconds = 0.5;
    LocalAdNetwork net(s);
    AdRecorder rec(net.Events());
    Start(net);
    rec.Take();
    net.LoadInterstitial();
    net.LoadInterstitial();
    // 0.45 s is short of the 0.5 s load; the further 0.1 s brings the total to 0.55 s. The second
    // request joins the load under way, so a single ready event answers both.
    driver.Seconds(0.45);
    EXPECT_FALSE(net.IsInterstitialReady());
    EXPECT_THAT(rec.Take(), IsEmpty());
    driver.Seconds(0.1);
    EXPECT_TRUE(net.IsInterstitialReady());
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.ready"));
    net.LoadInterstitial();  // already loaded: answered at once
    driver.Frame();
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.ready"));
    // The counter counts requests, not loads performed: two during the load and one after it make
    // 3.
    EXPECT_EQ(net.requests().interstitialLoads, 3);
}

// Outcomes of 24 rewarded loads at a fill of one half: the same for the same seed, whatever the
// other kinds do meanwhile; another seed draws another sequence.
TEST_F(LocalAdNetworkTest, FillIsDrawnFromTheSeedSoRunsRepeat) {
    // Builds a new network for each run, so the draws start again from the seed, and returns one
    // character per load: '1' for filled, '0' for failed.
    auto run = [&](std::uint64_t seed, bool busyInterstitials) {
        AdSettings s = Quick();
        s.seed = seed;
        s.rewarded.fill = 0.5;
        s.rewarded.loadSeconds = 0.1;
        s.rewarded.errorCode = 777;
        s.interstitial.fill = 0.5;
        LocalAdNetwork net(s);
        AdRecorder rec(net.Events());
        Start(net);
        std::string outcomes;
        for (int i = 0; i < 24; ++i) {
            if (busyInterstitials) net.LoadInterstitial();
            net.LoadRewardedVideo();
            // 0.15 s outlasts the 0.1 s load, so the result is settled before it is read.
            driver.Seconds(0.15);
            outcomes += net.IsRewardedVideoAvailable() ? '1' : '0';
            // A filled ad has to be used up, or the next request would be answered by the ad
            // already loaded and draw nothing new.
            if (net.IsRewardedVideoAvailable()) {
                net.ShowRewardedVideo("p");
                net.Decide(AdOutcome::Closed);
                driver.Frame();
            }
        }
        EXPECT_GT(rec.Count("rewarded.loadFailed 777"), 0);
        return outcomes;
    };
    const std::string first = run(7, false);
    // Interstitials also fill at one half here, so this holds only if their draws do not shift the
    // rewarded sequence.
    EXPECT_EQ(first, run(7, true));
    EXPECT_NE(first, run(8, false));
    // Both outcomes must occur; a sequence of one repeated result would make the equality above
    // prove nothing.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, OfflineEveryLoadFails) {
    // Here net is the connection switch and ads is the network. The switch is declared first so
    // that it outlives the network holding its address.
    engine::SwitchReachability net(false);
    LocalAdNetwork ads(Quick(), &net);
    AdRecorder rec(ads.Events());
    Start(ads);
    rec.Take();
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    ads.LoadBanner(engine::BannerSize::Standard(), engine::BannerPosition::Bottom);
    driver.Seconds(0.6);
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.loadFailed 520", "rewarded.loadFailed 520", "banner.loadFailed 520"));
    // Going back online is enough for the next load to succeed; the network needs no new Init.
    net.SetOnline(true);
    ads.LoadInterstitial();
    driver.Seconds(0.6);
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.ready"));
}

TEST_F(LocalAdNetworkTest, AnInterstitialCoversTheGameAndPausesItUntilItEnds) {
    LocalAdNetwork net(Quick());
    AdRecorder rec(net.Events());
    std::vector<bool> pauses;
    auto sub = Application::PauseChanged().Subscribe([&](const bool& p) { pauses.push_back(p); });
    Start(net);
    net.LoadInterstitial();
    driver.Seconds(0.6);
    rec.Take();

    net.ShowInterstitial("level_win");
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_EQ(AdScreen::Current()->kind, "interstitial");
    EXPECT_EQ(AdScreen::Current()->placement, "level_win");
    // The ad is used up when the show begins, not when it closes.
    EXPECT_FALSE(net.IsInterstitialReady());
    ASSERT_NE(GameObject::Find("AdOverlay"), nullptr);
    EXPECT_EQ(GameObject::Find("AdOverlay/Panel/Placement/Text")->GetComponent<engine::Text>()->text, "level_win");
    EXPECT_FALSE(Application::isPaused()) << "the pause notice comes with the next drain";
    driver.Frame();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.opened", "interstitial.showSucceeded", "impression interstitial",
                                        "impressionData interstitial"));
    EXPECT_EQ(rec.impressions.back().placement, "level_win");
    EXPECT_EQ(GameObject::Find("AdOverlay/Panel/Countdown/Text")->GetComponent<engine::Text>()->text, "5");

    // The countdown runs on while the game is paused, and its text rounds the remaining time up:
    // with about 0.1 s left it still reads "1".
    driver.Seconds(4.9);
    EXPECT_TRUE(AdScreen::Current());
    EXPECT_EQ(GameObject::Find("AdOverlay/Panel/Countdown/Text")->GetComponent<engine::Text>()->text, "1");
    driver.Seconds(0.2);
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.closed"));
    EXPECT_THAT(pauses, ElementsAre(true, false));
}

struct RewardedCase {
    const char* name;
    AdOutcome outcome;
    bool pressClose;  // decide through the overlay's close button instead
    // Events expected in the frame after the decision, in this order.
    std::vector<std::string> after;
};

class RewardedOutcome : public LocalAdNetworkTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcome, PaysOnlyWhenWatchedToTheEnd) {
    LocalAdNetwork net(Quick());
    AdRecorder rec(net.Events());
    Start(net);
    net.LoadRewardedVideo();
    driver.Seconds(0.6);
    // Start's own "init" is still in the recorder because nothing took it earlier.
    EXPECT_THAT(rec.Take(), ElementsAre("init", "rewarded.available true"));

    net.ShowRewardedVideo("reward_skin");
    driver.Frame();
    EXPECT_THAT(rec.Take(), ElementsAre("rewarded.available false", "rewarded.opened", "rewarded.started",
                                        "impression rewarded_video", "impressionData rewarded_video"));
    // Only 2 of the 10 seconds pass, so the ending comes from the decision below and not from the
    // countdown.
    driver.Seconds(2.0);
    const RewardedCase& c = GetParam();
    if (c.pressClose) {
        ASSERT_NE(CloseButton(), nullptr);
        CloseButton()->Press();
    } else {
        EXPECT_TRUE(AdScreen::Decide(c.outcome));
    }
    EXPECT_FALSE(AdScreen::Current());
    driver.Frame();
    EXPECT_EQ(rec.Take(), c.after);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FALSE(AdScreen::Decide(AdOutcome::Finished)) << "nothing is on screen any more";
    // 2 + 10 seconds is past the full length of the video, so a countdown left running would show
    // up as extra events.
    driver.Seconds(10.0);
    EXPECT_THAT(rec.Take(), IsEmpty());
}

// A reward is expected for Finished alone, and between "ended" and "closed". A failed show reports
// just its error, with no "closed". The last argument names each case after its name field, which
// must be unique and usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedOutcome,
    ::testing::Values(RewardedCase{"Finished", AdOutcome::Finished, false,
                                   {"rewarded.ended", "rewarded.rewarded reward_skin", "rewarded.closed"}},
                      RewardedCase{"ClosedEarly", AdOutcome::Closed, false, {"rewarded.closed"}},
                      RewardedCase{"CloseButton", AdOutcome::Closed, true, {"rewarded.closed"}},
                      RewardedCase{"FailedToShow", AdOutcome::Failed, false, {"rewarded.showFailed 524"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, TheCountdownOfARewardedVideoEndsInTheReward) {
    LocalAdNetwork net(Quick());
    AdRecorder rec(net.Events());
    Start(net);
    net.LoadRewardedVideo();
    driver.Seconds(0.6);
    net.ShowRewardedVideo("skip_level");
    driver.Seconds(9.9);
    EXPECT_EQ(rec.Count("rewarded.rewarded skip_level"), 0);
    driver.Seconds(0.2);
    EXPECT_EQ(rec.Count("rewarded.rewarded skip_level"), 1);
    EXPECT_EQ(rec.Count("rewarded.closed"), 1);
}

TEST_F(LocalAdNetworkTest, AShowWithNothingLoadedOrTheScreenTakenFails) {
    LocalAdNetwork net(Quick());
    AdRecorder rec(net.Events());
    Start(net);
    rec.Take();
    // With nothing loaded, both shows fail with 509 and leave the screen free and the game
    // running.
    net.ShowInterstitial("level_win");
    net.ShowRewardedVideo("skip_level");
    driver.Frame();
    EXPECT_THAT(rec.Take(), ElementsAre("interstitial.showFailed 509", "rewarded.showFailed 509"));
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_FALSE(Application::isPaused());

    net.LoadInterstitial();
    net.LoadRewardedVideo();
    driver.Seconds(0.6);
    net.ShowInterstitial("level_win");
    net.ShowRewardedVideo("skip_level");
    driver.Frame();
    // The code differs from 509 because a rewarded ad was loaded and the interstitial held the
    // screen. Count is used since load and opening events are also in the recorder.
    EXPECT_EQ(rec.Count("rewarded.showFailed 526"), 1);
    EXPECT_TRUE(net.IsRewardedVideoAvailable()) << "the refused show keeps its ad";
    EXPECT_EQ(AdScreen::Current()->kind, "interstitial");
}

TEST_F(LocalAdNetworkTest, ALoadedBannerIsDisplayedAtTheBottomUntilHidden) {
    LocalAdNetwork net(Quick());
    AdRecorder rec(net.Events());
    Start(net);
    net.DisplayBanner();
    EXPECT_FALSE(net.bannerShown()) << "nothing loaded yet";
    net.LoadBanner(engine::BannerSize::Standard(), engine::BannerPosition::Bottom);
    driver.Seconds(0.6);
    EXPECT_EQ(rec.Count("banner.loaded"), 1);
    net.DisplayBanner();
    // A repeated display of the same banner must not add a second impression.
    net.DisplayBanner();
    EXPECT_TRUE(net.bannerShown());
    EXPECT_NE(GameObject::Find("AdBanner"), nullptr);
    driver.Frame();
    EXPECT_EQ(rec.Count("impression banner"), 1) << "one impression per loaded banner";
    net.HideBanner();
    driver.Frame();
    EXPECT_FALSE(net.bannerShown());
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
}

TEST_F(LocalAdNetworkTest, AnAdOnScreenEndsWithTheNetworkOrTheRuntime) {
    {
        // The inner scope destroys the network while its ad is showing, which must also clear the
        // static current screen.
        LocalAdNetwork net(Quick());
        Start(net);
        net.LoadInterstitial();
        driver.Seconds(0.6);
        net.ShowInterstitial("level_win");
        EXPECT_TRUE(AdScreen::Current());
    }
    EXPECT_FALSE(AdScreen::Current());
    driver.Frame();

    LocalAdNetwork net(Quick());
    Start(net);
    net.LoadInterstitial();
    driver.Seconds(0.6);
    net.ShowInterstitial("level_win");
    // This time the network outlives the reset, so it must cope with its ad having gone: Decide
    // finds nothing to end and returns false.
    engine::ResetEngine();
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_FALSE(net.Decide(AdOutcome::Finished));
}

}  // namespace
