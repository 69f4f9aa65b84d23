/*
 * Runs AppOpenAdManager against a local app-open ad service whose fill rate for each tier is
 * chosen by the test. The tests of loading and showing call Use() first, which installs that
 * service and then makes the manager. Simulated time from the driver lets loads finish, and
 * AdScreen::Decide stands for the way an ad on screen ends, which the manager hears of in the next
 * frame. Results are read from the manager's state, the list of requested units, the log and the
 * recorded attribution events.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/modules/EngineReset.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAppOpenAds.h"
#include "engine/platform/Platform.h"
#include "sdk/ads/MockAppOpenAdManager.h"
#include "support/EngineFixture.h"
#include "support/sdk/FakeRemoteService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::AdOutcome;
using engine::AdScreen;
using engine::LogLevel;
using game::AppOpenAdManager;
using ::testing::ElementsAre;

class AppOpen : public brimlo::test::EngineFixture {
protected:
    // A rate of 0.0 makes that tier fail with "No fill." and 1.0 makes it load, so nothing is left
    // to chance: {0.0, 0.0, 1.0} fails tiers 1 and 2 and fills tier 3.
    void Use(std::array<double, 3> tierFill) {
        engine::AppOpenSettings s;
        s.tierFill = tierFill;
        sdk = std::make_unique<engine::LocalAppOpenAds>(
            s, std::array<std::string, 3>{std::string(sdk::AdsConfig::ID_TIER_1), std::string(sdk::AdsConfig::ID_TIER_2),
                                          std::string(sdk::AdsConfig::ID_TIER_3)});
        // Starts from the services already installed and swaps in only the app-open one, so the
        // rest of the fixture's platform stays as it was.
        engine::PlatformServices p = engine::Platform::Installed();
        p.appOpenAds = sdk.get();
        platform.emplace(p);
        // Made last, so the local service is already in place whenever the manager looks it up.
        manager = std::make_shared<AppOpenAdManager>();
    }
    void TearDown() override {
        // The installed services hold only a raw pointer to sdk, so the manager and the scope that
        // can reach it must go before sdk itself is freed.
        manager.reset();
        engine::ResetEngine();
        platform.reset();
        sdk.reset();
        EngineFixture::TearDown();
    }
    int Attributed(const std::string& name) const {
        int n = 0;
        for (const auto& a : services.analytics.attributed) n += a.name == name ? 1 : 0;
        return n;
    }

    brimlo::test::ServiceScope services;
    std::unique_ptr<engine::LocalAppOpenAds> sdk;
    std::optional<engine::ScopedPlatformServices> platform;
    std::shared_ptr<AppOpenAdManager> manager;
};

TEST_F(AppOpen, AFailedTierFallsBackToTheNextAndSuccessReturnsToTierOne) {
    Use({0.0, 0.0, 1.0});
    manager->LoadAOA();
    // Room for three loads in a row: a single LoadAOA call runs through all the tiers, as each
    // failure starts the next request.
    driver.Seconds(2.0);
    EXPECT_TRUE(manager->IsAdAvailable());
    // The ad came from tier 3, yet the index, which counts from 1, is already back at the first
    // tier for the next load.
    EXPECT_EQ(manager->TierIndex(), 1);
    EXPECT_THAT(sdk->loadRequests(), ElementsAre("appopen-unit-1001", "appopen-unit-1002", "appopen-unit-1003"));
    EXPECT_TRUE(log.Contains("Start request Open App Ads: Tier1- ID:appopen-unit-1001", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Failed to load AOA tier 1 - id: appopen-unit-1001. Reason: No fill.", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Failed to load AOA tier 2 - id: appopen-unit-1002. Reason: No fill.", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Start request Open App Ads: Tier3- ID:appopen-unit-1003", LogLevel::Info));
}

TEST_F(AppOpen, ThreeFailingTiersStopAtTierOneWithNoFurtherLoad) {
    Use({0.0, 0.0, 0.0});
    manager->LoadAd();
    driver.Seconds(2.0);
    EXPECT_FALSE(manager->IsAdAvailable());
    EXPECT_EQ(manager->TierIndex(), 1);
    // Half a minute more would reveal a delayed retry; the count has to stay at one request per
    // tier.
    driver.Seconds(30.0);
    EXPECT_EQ(sdk->loadRequests().size(), 3u);
    EXPECT_EQ(sdk->loadsInFlight(), 0);
}

TEST_F(AppOpen, TheTestSwitchLoadsTheNetworksTestUnit) {
    // No tier can fill here, so an available ad can only have come from the test unit.
    Use({0.0, 0.0, 0.0});
    manager->isEnableTest = true;
    manager->LoadAOA();
    driver.Seconds(0.6);
    EXPECT_TRUE(manager->IsAdAvailable());
    EXPECT_THAT(sdk->loadRequests(), ElementsAre("appopen-test-unit"));
}

TEST_F(AppOpen, ALoadedAdIsShownOnceAndADismissalLoadsTheNext) {
    Use({1.0, 1.0, 1.0});
    manager->ShowAdIfAvailable();
    EXPECT_FALSE(AdScreen::Current()) << "nothing loaded: nothing shown";
    EXPECT_FALSE(manager->IsShowed());
    manager->LoadAOA();
    driver.Seconds(0.6);

    manager->ShowAdIfAvailable();
    // Turns true with the request itself, while IsShowingAd is checked only after the next frame
    // has put the ad on screen.
    EXPECT_TRUE(manager->IsShowed());
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_EQ(AdScreen::Current()->kind, "app_open");
    EXPECT_EQ(Attributed("app_open_ads_show"), 1);
    manager->ShowAdIfAvailable();  // asked to show, not yet presented: not asked again
    driver.Frame();
    EXPECT_TRUE(manager->IsShowingAd());
    EXPECT_TRUE(log.Contains("Displayed app open ad", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Recorded ad impression", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 9000", LogLevel::Info));
    // Asking again with the ad on screen is ignored too: still one attributed show and one load
    // request.
    manager->ShowAdIfAvailable();
    EXPECT_EQ(Attributed("app_open_ads_show"), 1);
    EXPECT_EQ(sdk->loadRequests().size(), 1u);

    AdScreen::Decide(AdOutcome::Closed);
    driver.Frame();
    EXPECT_TRUE(log.Contains("Closed app open ad", LogLevel::Info));
    EXPECT_FALSE(manager->IsShowingAd());
    EXPECT_FALSE(manager->IsAdAvailable());
    // The second request comes from the dismissal, as the test itself called LoadAOA only once.
    EXPECT_EQ(sdk->loadRequests().size(), 2u);
    driver.Seconds(0.6);
    EXPECT_TRUE(manager->IsAdAvailable());
}

// Even after it was on screen: a failure to present drops the ad and lets the next one show.
TEST_F(AppOpen, AnAdThatFailsToPresentIsDroppedAndReloaded) {
    Use({1.0, 1.0, 1.0});
    manager->LoadAOA();
    driver.Seconds(0.6);
    manager->ShowAdIfAvailable();
    driver.Frame();
    ASSERT_TRUE(manager->IsShowingAd());
    AdScreen::Decide(AdOutcome::Failed);
    driver.Frame();
    EXPECT_TRUE(log.Contains("Failed to present the ad (reason: The ad failed to show.)", LogLevel::Info));
    EXPECT_FALSE(manager->IsShowingAd());
    driver.Seconds(0.6);
    ASSERT_TRUE(manager->IsAdAvailable());
    // Showing again proves that the failure cleared the showing state; if it had stayed set, this
    // call would be ignored like a repeated request.
    manager->ShowAdIfAvailable();
    EXPECT_TRUE(AdScreen::Current());
}

// Use() is not called here, so manager, platform and sdk stay empty and resetting them in TearDown
// has no effect.
TEST_F(AppOpen, TheInstanceIsMadeOnceUntilReset) {
    auto first = AppOpenAdManager::Instance();
    EXPECT_EQ(AppOpenAdManager::Instance(), first);
    AppOpenAdManager::ResetInstance();
    EXPECT_NE(AppOpenAdManager::Instance(), first);
    AppOpenAdManager::ResetInstance();
}

TEST_F(AppOpen, TheConsoleStandInOnlySaysWhatItWasAsked) {
    sdk::IAppOpenAdManager& mock = sdk::MockAppOpenAdManager::Instance();
    mock.LoadAd();
    mock.ShowAdIfAvailable();
    // Counts the whole log, so any extra line written by the two calls would fail the test.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "MockAppOpenAdManager LoadAd");
    EXPECT_EQ(log.Lines()[1].text, "MockAppOpenAdManager ShowAdIfAvailable");
}

}  // namespace
