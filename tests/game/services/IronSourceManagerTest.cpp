/*
 * Runs the IronSource adapter against a local ad network in simulated time, from start-up and
 * consent through loads, shows, rewards and pauses. BuildLocal() builds and starts everything in
 * one step; tests that must change something before the start create the network, call Build() and
 * then Init() themselves. A load takes 0.5 s, so 0.6 s is enough for a first one to finish, and
 * AdScreen::Decide settles how an ad on screen ends. Much of the timing rests on the capping
 * stopwatch, which starts with the SDK, is reset by an interstitial and stands still while the
 * application is paused.
 */
#include "game/services/IronSourceManager.h"

#include "support/game/AdStackFixture.h"
#include "engine/core/Application.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/Reachability.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using brimlo::test::AdStackFixture;
using engine::AdOutcome;
using engine::AdScreen;
using engine::Application;
using engine::LogLevel;
using ::testing::ElementsAre;

class IronSource : public AdStackFixture {};

TEST_F(IronSource, StartsTheSdkWithTheKeyAndLoadsEveryKindOnceItIsUp) {
    engine::LocalAdNetwork& net = BuildLocal();
    EXPECT_TRUE(net.started());
    EXPECT_EQ(net.appKey(), "4be7d1c20");
    EXPECT_TRUE(log.Contains("INIT MEDIATION!", LogLevel::Info));
    EXPECT_TRUE(log.Contains("SdkInitializationCompletedEvent", LogLevel::Info));
    EXPECT_TRUE(log.Contains("local ad network: integration is valid", LogLevel::Info));
    // No time has passed yet, so these requests come straight from the SDK's start-up event.
    EXPECT_EQ(net.requests().bannerLoads, 1);
    EXPECT_EQ(net.requests().interstitialLoads, 1);
    EXPECT_EQ(net.requests().rewardedLoads, 1);
    ASSERT_NE(adapter->cappingTimer(), nullptr);
    EXPECT_TRUE(adapter->cappingTimer()->IsRunning());

    driver.Seconds(0.6);
    // The banner is displayed the moment it loads, without any game call.
    EXPECT_TRUE(adapter->bannerAdsAvailable());
    EXPECT_TRUE(net.bannerShown());
    EXPECT_TRUE(net.IsInterstitialReady());
    EXPECT_TRUE(net.IsRewardedVideoAvailable());
    EXPECT_TRUE(log.Contains("LOAD INTER DONE!", LogLevel::Info));
    EXPECT_TRUE(log.Contains("LOAD REWARD DONE!", LogLevel::Info));

    // A second start only logs; the interstitial count below would reach 2 if it loaded everything
    // again.
    manager->Init();
    EXPECT_TRUE(log.Contains("started already", LogLevel::Info));
    EXPECT_EQ(net.requests().interstitialLoads, 1);
}

TEST_F(IronSource, TheAppKeyIsASetting) {
    network = std::make_unique<engine::LocalAdNetwork>();
    Build(*network);
    // Has to be set between Build() and Init(), because the key is handed to the SDK when it
    // starts.
    adapter->appKey = "0123abcde";
    manager->Init();
    EXPECT_EQ(network->appKey(), "0123abcde");
}

// An empty stored value means the player has no saved answer, which counts as consent; 1 also
// means consent and 2 means refusal.
struct ConsentCase {
    std::optional<int> stored;
    bool consent;
    const char* line;
};

class IronSourceConsent : public AdStackFixture, public ::testing::WithParamInterface<ConsentCase> {};

// The stored answer reaches the SDK before it starts.
TEST_P(IronSourceConsent, TheStoredAnswerIsPassedBeforeTheStart) {
    // Written before anything is built, so the answer is there whenever the adapter reads it.
    // Without a stored answer the key is left out altogether.
    if (GetParam().stored) prefs().SetInt("IronSource_Consent", *GetParam().stored);
    network = std::make_unique<engine::LocalAdNetwork>();
    Build(*network);
    manager->Init();
    // Tells a refusal that was passed on from an answer that was never passed at all.
    ASSERT_TRUE(network->consent().has_value());
    EXPECT_EQ(*network->consent(), GetParam().consent);
    EXPECT_TRUE(log.Contains(GetParam().line, LogLevel::Info));
}

INSTANTIATE_TEST_SUITE_P(Cases, IronSourceConsent,
                         ::testing::Values(ConsentCase{std::nullopt, true, "Consent: True"},
                                           ConsentCase{1, true, "Consent: True"},
                                           ConsentCase{2, false, "Consent: False"}));

// Offline every load fails: the interstitial is tried again 5 s after each failure, the banner
// 3 s after each, the rewarded video at once; once online each kind loads and the retries stop.
TEST_F(IronSource, FailedLoadsAreRetriedOnTheirOwnTimers) {
    engine::SwitchReachability reach(false);
    engine::AdSettings s;  // every load takes 0.5 s
    engine::LocalAdNetwork& net = BuildLocal(s, &reach);
    // A reference, so the counts read below are current at each step.
    const auto& r = net.requests();
    // Loads started at 0; they fail at 0.5.
    driver.Seconds(0.45);
    EXPECT_EQ(r.interstitialLoads, 1);
    EXPECT_EQ(r.bannerLoads, 1);
    EXPECT_EQ(r.rewardedLoads, 1);
    driver.Seconds(0.1);  // 0.55: failed; the rewarded video is asked again at once
    EXPECT_EQ(r.rewardedLoads, 2);
    EXPECT_TRUE(log.Contains("InterstitialOnAdLoadFailedEvent code: 520, description: no internet connection",
                             LogLevel::Info));
    EXPECT_TRUE(log.Contains("Banner Ad Load Failed. Try again after 3s", LogLevel::Info));
    driver.Seconds(2.9);  // 3.45
    EXPECT_EQ(r.bannerLoads, 1);
    // With no wait between tries the rewarded video is requested at about 0, 0.5, 1.0 and so on up
    // to 3.0, which makes seven by 3.45. A lower bound leaves room for frame rounding.
    EXPECT_GE(r.rewardedLoads, 7);
    driver.Seconds(0.1);  // 3.55: the banner's retry
    EXPECT_EQ(r.bannerLoads, 2);
    driver.Seconds(1.9);  // 5.45
    // The load failed at 0.5 and the wait is 5 s, so the retry is due at 5.5: one request at 5.45,
    // two at 5.55.
    EXPECT_EQ(r.interstitialLoads, 1);
    driver.Seconds(0.1);  // 5.55: the interstitial's retry
    EXPECT_EQ(r.interstitialLoads, 2);
    EXPECT_EQ(r.bannerLoads, 2);
    driver.Seconds(1.5);  // 7.05: the banner's second retry (failed at 4.0)
    EXPECT_EQ(r.bannerLoads, 3);

    // The banner's third load began at 7.0 while offline, but it succeeds because the network is
    // back when it ends at 7.5. The interstitial failed again at 6.0, so its next try comes at
    // 11.0.
    reach.SetOnline(true);
    driver.Seconds(6.0);  // 13.05: the banner loaded at 7.5, the interstitial at 11.0 + 0.5
    EXPECT_TRUE(net.bannerShown());
    EXPECT_TRUE(net.IsInterstitialReady());
    EXPECT_TRUE(net.IsRewardedVideoAvailable());
    // The exact number depends on frame timing, so it is noted here and only required not to grow.
    const int rewardedLoads = r.rewardedLoads;
    driver.Seconds(20.0);
    EXPECT_EQ(r.bannerLoads, 3);
    // Requested at 0, 5.5 and 11.0; the last one loaded, so no further retry was set.
    EXPECT_EQ(r.interstitialLoads, 3);
    EXPECT_EQ(r.rewardedLoads, rewardedLoads);
}

// With the ad network's own overlay, the show resets the stopwatch and the ad's pause and resume
// restart it from zero: the next interstitial needs the full capping time after the ad closed.
TEST_F(IronSource, AnInterstitialIsCappedAndItsOverlayRestartsTheCount) {
    engine::LocalAdNetwork& net = BuildLocal();
    driver.Seconds(0.6);
    EXPECT_FALSE(manager->ShowInterstitialAd(3, "level_win")) << "within the first 20 s";
    EXPECT_EQ(net.requests().interstitialShows, 0);
    // 0.6 + 19.5 makes 20.1 s on the stopwatch, just past the 20 s cap.
    driver.Seconds(19.5);
    ASSERT_TRUE(manager->ShowInterstitialAd(3, "level_win"));
    EXPECT_EQ(AdScreen::Current()->placement, "level_win");
    EXPECT_DOUBLE_EQ(adapter->cappingTimer()->elapsedSeconds(), 0.0);
    // The show alone does not pause anything; this frame puts the ad on screen, and the pause it
    // causes stops the stopwatch.
    driver.Frame();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(adapter->cappingTimer()->IsRunning());
    driver.Seconds(3.0);
    EXPECT_DOUBLE_EQ(adapter->cappingTimer()->elapsedSeconds(), 0.0) << "the ad's time does not count";
    AdScreen::Decide(AdOutcome::Closed);
    driver.Frame();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(adapter->cappingTimer()->IsRunning());
    EXPECT_TRUE(log.Contains("InterstitialOnAdClosedEvent", LogLevel::Info));
    EXPECT_EQ(net.requests().interstitialLoads, 2) << "the next one is loaded after a close";

    driver.Seconds(19.9);
    // The ad is loaded, so the refusal that follows can only come from the cap: about 19.9 s have
    // passed since the close, and 0.2 s more goes beyond 20.
    EXPECT_TRUE(net.IsInterstitialReady());
    EXPECT_FALSE(manager->ShowInterstitialAd(3, "level_win"));
    driver.Seconds(0.2);
    EXPECT_TRUE(manager->ShowInterstitialAd(3, "level_win"));
    int shows = 0;
    for (const auto& a : services.analytics.attributed) shows += a.name == "interstitial_show" ? 1 : 0;
    // Four attempts were made, but the two refused ones leave no attribution event.
    EXPECT_EQ(shows, 2);
}

TEST_F(IronSource, AnInterstitialThatFailsToShowIsLoadedAgainAtOnce) {
    engine::LocalAdNetwork& net = BuildLocal();
    // Long enough for the ad to load and for the 20 s cap to pass, or the show would be refused.
    driver.Seconds(20.5);
    ASSERT_TRUE(manager->ShowInterstitialAd(3, "level_lose"));
    AdScreen::Decide(AdOutcome::Failed);
    driver.Frame();
    EXPECT_TRUE(log.Contains("InterstitialOnAdShowFailedEvent code: 524", LogLevel::Info));
    // A failed show is followed by a new request in the same frame, without the 5 s wait that a
    // failed load has.
    EXPECT_EQ(net.requests().interstitialLoads, 2);
}

struct RewardCase {
    const char* name;
    AdOutcome outcome;
    int payouts;
};

class IronSourceReward : public AdStackFixture, public ::testing::WithParamInterface<RewardCase> {};

// The caller's callback runs once, with 1, only for a video watched to the end; in every case the
// next video is loaded.
TEST_P(IronSourceReward, PaysOnceOnlyForAVideoWatchedToTheEnd) {
    engine::LocalAdNetwork& net = BuildLocal();
    driver.Seconds(0.6);
    // Collects every value paid, so both the number of payouts and the amount can be checked.
    std::vector<int> paid;
    ASSERT_TRUE(manager->ShowRewardedAd([&](int v) { paid.push_back(v); }, "skip_level", 4));
    driver.Seconds(1.0);
    EXPECT_TRUE(paid.empty()) << "nothing before the end";
    AdScreen::Decide(GetParam().outcome);
    driver.Seconds(1.0);
    EXPECT_EQ(static_cast<int>(paid.size()), GetParam().payouts);
    // The count above is a non-fatal check, so an empty list can get this far, and reading its
    // first element would be undefined.
    if (!paid.empty()) {
        EXPECT_EQ(paid[0], game::AdManager::REWARD_SUCCESS);
    }
    EXPECT_TRUE(net.IsRewardedVideoAvailable()) << "the next video was loaded";
    // Waits on for a late second payout, which would raise the count.
    driver.Seconds(20.0);
    EXPECT_EQ(static_cast<int>(paid.size()), GetParam().payouts);
}

// The last argument names each instance after its case, so a failure shows "Watched" rather than
// an index; such names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IronSourceReward,
                         ::testing::Values(RewardCase{"Watched", AdOutcome::Finished, 1},
                                           RewardCase{"ClosedEarly", AdOutcome::Closed, 0},
                                           RewardCase{"FailedToShow", AdOutcome::Failed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IronSource, AStrayRewardNoticePaysNothing) {
    engine::LocalAdNetwork& net = BuildLocal();
    driver.Seconds(0.6);
    int paid = 0;
    // A reward callback is registered but no rewarded video is shown, so the notice sent next
    // belongs to no show.
    manager->RegisterInterstitialListener({}, {}, {}, [&](int) { ++paid; });
    net.Events().rewarded.onAdRewarded.OnNext({"skip_level", "reward", 1});
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.Contains("no rewarded video is owed a reward", LogLevel::Info));
}

TEST_F(IronSource, ImpressionsWithANetworkBecomeRevenueEvents) {
    engine::LocalAdNetwork& net = BuildLocal();
    driver.Seconds(0.6);  // the banner's impression
    // Recounts the recorded events at each call, so it can be used before and after the notices
    // sent by hand.
    auto revenue = [&] {
        int n = 0;
        for (const auto& e : services.analytics.events) n += e.name == "ad_Impression_ironsource" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(revenue(), 1);
    EXPECT_TRUE(log.Contains("ImpressionSuccessEvent impressionData: ImpressionData{adNetwork=local", LogLevel::Info));
    EXPECT_TRUE(log.Contains("ImpressionDataReadyEvent allData: {\"adNetwork\":\"local\"", LogLevel::Info));

    // adNetwork is never set for the first notice, which the log prints as null. The revenue count
    // must stay at the banner's single event.
    engine::ImpressionData noNetwork;
    noNetwork.adUnit = "interstitial";
    net.Events().onImpressionSuccess.OnNext(noNetwork);
    noNetwork.adNetwork = "";
    net.Events().onImpressionSuccess.OnNext(noNetwork);
    EXPECT_EQ(revenue(), 1) << "logged, not reported";
    EXPECT_TRUE(log.Contains("adNetwork=null", LogLevel::Info));
}

TEST_F(IronSource, PausingStopsTheCappingStopwatchAndResumingGoesOnWithoutClearing) {
    engine::LocalAdNetwork& net = BuildLocal();
    driver.Seconds(4.0);
    // Read rather than taken as 4.0, as the frames may not add up to exactly that.
    const double before = adapter->cappingTimer()->elapsedSeconds();
    // Pausing by itself keeps the count. The zero in the capping test is there as soon as the
    // interstitial is shown, before any pause.
    Application::SendPause(true);
    EXPECT_TRUE(net.applicationPaused());
    EXPECT_TRUE(log.Contains("OnApplicationPause: True", LogLevel::Info));
    driver.Seconds(30.0);
    EXPECT_DOUBLE_EQ(adapter->cappingTimer()->elapsedSeconds(), before);
    Application::SendPause(false);
    EXPECT_FALSE(net.applicationPaused());
    driver.Seconds(1.0);
    // Resuming adds to the old value: about 4 s becomes about 5 s, however long the pause was. The
    // tolerance of 0.02 covers one frame of 1/60 s.
    EXPECT_NEAR(adapter->cappingTimer()->elapsedSeconds(), before + 1.0, 0.02);
}

}  // namespace
