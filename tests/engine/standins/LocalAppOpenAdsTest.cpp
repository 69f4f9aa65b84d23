/*
 * Checks a local app-open ad service by loading ads, showing them and collecting their notices
 * while a test driver moves frames and time along. Answers and notices arrive as frames run rather
 * than inside the call that causes them, so the tests drive at least one frame before they look.
 * An ad must be loaded before it can be shown, can be shown once, and shares a single ad screen
 * with the others. The last test separates the application's own pauses from those caused by an ad
 * on top of it.
 */
#include "engine/standins/LocalAppOpenAds.h"

#include "engine/core/Application.h"
#include "engine/standins/LocalAdNetwork.h"
#include "engine/standins/Reachability.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AdOutcome;
using engine::AdScreen;
using engine::AppOpenAd;
using engine::AppOpenAdError;
using engine::AppOpenSettings;
using engine::AppState;
using engine::Application;
using engine::LocalAppOpenAds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The position counts: the fill chances in the settings are matched to these names by index.
const std::array<std::string, 3> kTiers{"tier-1", "tier-2", "tier-3"};

class LocalAppOpenAdsTest : public brimlo::test::EngineFixture {
protected:
    // Loads one ad and waits for the answer: the ad, or the error message.
    std::shared_ptr<AppOpenAd> LoadOne(LocalAppOpenAds& sdk, const std::string& unit, std::string* error = nullptr) {
        // The callback writes to these locals by reference, so the answer has to come before this
        // function returns.
        std::shared_ptr<AppOpenAd> got;
        bool answered = false;
        sdk.Load(unit, engine::ScreenOrientation::Portrait, {},
                 [&](std::shared_ptr<AppOpenAd> ad, const AppOpenAdError* e) {
                     answered = true;
                     got = std::move(ad);
                     // Written only on a failure, so after a success the caller's string keeps its
                     // former text.
                     if (e && error) *error = e->message;
                 });
        driver.Seconds(0.6);
        // Tells a missing answer from an answer without an ad, since both would return null.
        EXPECT_TRUE(answered);
        return got;
    }
};

TEST_F(LocalAppOpenAdsTest, EachTierFillsByItsOwnChance) {
    AppOpenSettings s;
    // Chances of 0 and 1 leave nothing to luck: the first two tiers can never fill and the third
    // always does.
    s.tierFill = {0.0, 0.0, 1.0};
    LocalAppOpenAds sdk(s, kTiers);
    std::string error;
    EXPECT_EQ(LoadOne(sdk, "tier-1", &error), nullptr);
    EXPECT_EQ(error, "No fill.");
    EXPECT_EQ(LoadOne(sdk, "tier-2"), nullptr);
    auto ad = LoadOne(sdk, "tier-3");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->adUnitId(), "tier-3");
    EXPECT_NE(LoadOne(sdk, std::string(sdk.TestAdUnitId())), nullptr) << "other units always fill";
    // Requests are listed in the order they were made, including those that got no ad.
    EXPECT_THAT(sdk.loadRequests(), ElementsAre("tier-1", "tier-2", "tier-3", "appopen-test-unit"));

    // Declared before the service that is given its address, so that it is destroyed after it.
    engine::SwitchReachability offline(false);
    LocalAppOpenAds noNet(AppOpenSettings{}, kTiers, 1, &offline);
    EXPECT_EQ(LoadOne(noNet, "tier-1", &error), nullptr);
    EXPECT_EQ(error, "Network error.");
}

TEST_F(LocalAppOpenAdsTest, InitializationCompletesOnALaterDrain) {
    LocalAppOpenAds sdk(AppOpenSettings{}, kTiers);
    int done = 0;
    sdk.Initialize([&](const engine::AppOpenInitStatus&) { ++done; });
    // The callback must not run inside Initialize; it takes a frame to deliver it.
    EXPECT_EQ(done, 0);
    driver.Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(LocalAppOpenAdsTest, AnAdIsShownOnceWithItsNoticesAndClosesAfterItsTime) {
    LocalAppOpenAds sdk(AppOpenSettings{}, kTiers);
    auto ad = LoadOne(sdk, "tier-1");
    ASSERT_NE(ad, nullptr);
    // All handlers write to one list, so the order between different kinds of notice can be
    // checked too.
    std::vector<std::string> notices;
    std::vector<engine::Subscription> subs;
    subs.push_back(ad->OnAdFullScreenContentOpened.Subscribe([&](auto&) { notices.push_back("opened"); }));
    subs.push_back(ad->OnAdImpressionRecorded.Subscribe([&](auto&) { notices.push_back("impression"); }));
    subs.push_back(ad->OnAdPaid.Subscribe([&](const engine::AdValue& v) {
        notices.push_back("paid " + v.currencyCode + " " + std::to_string(v.value));
    }));
    subs.push_back(ad->OnAdFullScreenContentClosed.Subscribe([&](auto&) { notices.push_back("closed"); }));
    subs.push_back(ad->OnAdFullScreenContentFailed.Subscribe(
        [&](const AppOpenAdError& e) { notices.push_back("failed " + std::to_string(e.code)); }));

    ad->Show();
    // The screen is taken at once, within Show, while the notices and the pause are looked for
    // only after a frame.
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_EQ(AdScreen::Current()->kind, "app_open");
    driver.Frame();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_THAT(notices, ElementsAre("opened", "impression", "paid USD 9000"));
    // With the default settings the ad has closed by itself after 5.1 seconds, and the application
    // runs again.
    driver.Seconds(5.1);
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_FALSE(Application::isPaused());
    // The ad is used up: a second Show opens no screen and ends in a failure notice with code 4.
    ad->Show();
    driver.Frame();
    EXPECT_THAT(notices, ElementsAre("opened", "impression", "paid USD 9000", "closed", "failed 4"));
}

TEST_F(LocalAppOpenAdsTest, AnAdCannotShowOverAnotherAndCanFailToPresent) {
    LocalAppOpenAds sdk(AppOpenSettings{}, kTiers);
    auto first = LoadOne(sdk, "tier-1");
    auto second = LoadOne(sdk, "tier-1");
    std::vector<int> failures;
    auto s1 = first->OnAdFullScreenContentFailed.Subscribe([&](const AppOpenAdError& e) { failures.push_back(e.code); });
    auto s2 = second->OnAdFullScreenContentFailed.Subscribe([&](const AppOpenAdError& e) { failures.push_back(e.code); });
    first->Show();
    // The screen is already taken by the first ad, so this one is refused and the first stays up.
    second->Show();
    driver.Frame();
    EXPECT_THAT(failures, ElementsAre(LocalAppOpenAds::kScreenBusy));
    // Ends the ad on the screen, the first one, as a failure to present. It returns true because
    // there was an ad to decide on; the same call below returns false as none is left.
    EXPECT_TRUE(sdk.Decide(AdOutcome::Failed));
    driver.Frame();
    EXPECT_THAT(failures, ElementsAre(LocalAppOpenAds::kScreenBusy, LocalAppOpenAds::kShowFailed));
    EXPECT_FALSE(sdk.Decide(AdOutcome::Failed));
}

// The app-state notices follow the application leaving and coming back, not ads covering it.
TEST_F(LocalAppOpenAdsTest, AppStateFollowsRealPausesOnly) {
    LocalAppOpenAds sdk(AppOpenSettings{}, kTiers);
    engine::LocalAdNetwork network;
    std::vector<AppState> states;
    auto sub = sdk.SubscribeAppStateChanged([&](AppState s) { states.push_back(s); });

    Application::SendPause(true);
    driver.Frame();
    Application::SendPause(false);
    driver.Frame();
    EXPECT_THAT(states, ElementsAre(AppState::Background, AppState::Foreground));

    // From here on an entry in the list could only come from an ad.
    states.clear();
    auto ad = LoadOne(sdk, "tier-1");
    ad->Show();
    driver.Frame();
    // The ad does pause the application, so the empty list at the end is not merely due to nothing
    // having happened.
    EXPECT_TRUE(Application::isPaused());
    AdScreen::Decide(AdOutcome::Closed);
    driver.Frames(2);
    EXPECT_FALSE(Application::isPaused());

    // The same check with an interstitial from another service. The frames and the wait between
    // the calls let the start and the load finish before the ad is shown.
    network.Init("k", {});
    driver.Frame();
    network.LoadInterstitial();
    driver.Seconds(0.6);
    network.ShowInterstitial("level_win");
    driver.Frame();
    network.Decide(AdOutcome::Finished);
    driver.Frames(2);
    EXPECT_THAT(states, IsEmpty());

    // After disposal even a real pause must no longer reach the handler.
    sub.Dispose();
    Application::SendPause(true);
    driver.Frame();
    EXPECT_THAT(states, IsEmpty());
}

}  // namespace
