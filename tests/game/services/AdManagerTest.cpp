/*
 * Drives AdManager with a MediationDouble as its ad adapter and checks when ads are shown,
 * reported and paid for. The fixture places the adapter on a child object, where Init finds it,
 * and showing an ad needs that Init first. Tests move time with driver.Frame and imitate leaving
 * and returning with SendPause. They then read what the double recorded as shown or loaded, and
 * what the analytics service received.
 */
#include "engine/core/Application.h"
#include "game/services/AdManager.h"
#include "support/EngineFixture.h"
#include "support/sdk/FakeRemoteService.h"
#include "support/game/MediationDouble.h"

#include <vector>

namespace {

using brimlo::test::EngineFixture;
using brimlo::test::MediationDouble;
using game::AdManager;
using Values = std::vector<std::pair<std::string, std::string>>;

// Holds one manager with its adapter but does not call Init, so that tests can set remote values
// or remove the adapter beforehand.
class Ads : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        manager = root->AddComponent<AdManager>();
        engine::GameObject* child = engine::GameObject::Create("Mediation");
        // Init looks for the adapter on the manager's first child, so without this parenting it
        // would find none.
        child->transform().SetParent(&root->transform());
        mediation = child->AddComponent<MediationDouble>();
    }
    void InitAds() {
        manager->Init();
        // An assertion in a helper ends only the helper: after a failure here the calling test
        // still goes on.
        ASSERT_EQ(mediation->initCalls, 1);
    }
    // A pause followed at once by its end, which is how the player's return from a full-screen ad
    // appears to the manager.
    void Resume() {
        engine::Application::SendPause(true);
        engine::Application::SendPause(false);
    }
    std::vector<std::string> Attributed() const {
        std::vector<std::string> out;
        for (const auto& a : services.analytics.attributed) out.push_back(a.name);
        return out;
    }

    // A member, so it is constructed before SetUp creates the manager and destroyed only after
    // TearDown.
    brimlo::test::ServiceScope services;
    AdManager* manager = nullptr;
    MediationDouble* mediation = nullptr;
};

TEST_F(Ads, TheFirstManagerClaimsTheInstanceAndSurvivesALaterOne) {
    EXPECT_EQ(AdManager::Instance(), manager);
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
    // plain pointer could not.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("AdManager (2)");
    second->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance(), manager);
    // The duplicate's removal is complete only after a frame, whereas Instance must name the first
    // manager even before that.
    driver.Frame();
    EXPECT_FALSE(second);
    EXPECT_FALSE(manager->IsDestroyed());
    EXPECT_EQ(manager->gameObject().scene(), engine::Runtime::Get().persistent.get());
}

TEST_F(Ads, InitStartsTheAdapterOnTheFirstChild) {
    InitAds();
    EXPECT_TRUE(log.Contains("INIT MEDIATION!", engine::LogLevel::Info));
    EXPECT_EQ(manager->mediation(), static_cast<sdk::IMediationManager*>(mediation));
}

TEST_F(Ads, WithoutAnAdapterNothingIsShownAndTheConsoleSaysWhy) {
    // Init has not been called yet. Requests must return false and log a reason, not fail on the
    // absent adapter.
    EXPECT_FALSE(manager->ShowInterstitialAd(2, "level_win"));
    bool called = false;
    EXPECT_FALSE(manager->ShowRewardedAd([&](int) { called = true; }, "skip_level", 2));
    EXPECT_FALSE(manager->IsShowInterWhenLose());
    EXPECT_TRUE(log.Contains("not initialised", engine::LogLevel::Info));
    engine::Destroy(engine::GameObject::Find("AdManager/Mediation"));
    // The destroyed child is gone only after a frame, so Init has to wait for it. The fixture's
    // mediation pointer must not be used from here on.
    driver.Frame();
    manager->Init();
    EXPECT_TRUE(log.Contains("no mediation adapter", engine::LogLevel::Info));
    EXPECT_FALSE(called);
    EXPECT_TRUE(Attributed().empty());
}

TEST_F(Ads, AnInterstitialWaitsForMoreThanTheCappingTimeOfForegroundTime) {
    InitAds();
    // The limit is 20 seconds and must be exceeded: exactly 20.0 is refused, and one more
    // millisecond, 20.001, passes.
    driver.Frame(20.0);
    EXPECT_FALSE(manager->ShowInterstitialAd(2, "level_win"));
    driver.Frame(0.001);
    EXPECT_TRUE(manager->ShowInterstitialAd(2, "level_win"));
    EXPECT_EQ(mediation->shown, std::vector<std::string>{"interstitial level_win"});
    EXPECT_EQ(Attributed(), std::vector<std::string>{"interstitial_show"});
    EXPECT_EQ(services.analytics.attributed[0].values, (Values{{"level", "2"}, {"placement", "level_win"}}));
    EXPECT_EQ(mediation->interstitialLoads, 0);
}

TEST_F(Ads, AfterAnInterstitialNothingUntilThePlayerComesBackFromIt) {
    InitAds();
    driver.Frame(21.0);
    ASSERT_TRUE(manager->ShowInterstitialAd(3, "back_to_lobby"));
    // However long this lasts, it does not count, because no return from the ad has been
    // signalled.
    driver.Frame(1000.0);
    EXPECT_FALSE(manager->ShowInterstitialAd(3, "level_win"));
    Resume();
    // Counting starts again from zero at the return, so 20.0 is still refused and 20.5 passes.
    driver.Frame(20.0);
    EXPECT_FALSE(manager->ShowInterstitialAd(3, "level_win"));
    driver.Frame(0.5);
    EXPECT_TRUE(manager->ShowInterstitialAd(3, "level_win"));
    EXPECT_EQ(Attributed(), (std::vector<std::string>{"interstitial_show", "interstitial_show"}));
}

TEST_F(Ads, TimeInTheBackgroundDoesNotCount) {
    InitAds();
    driver.Frame(10.0);
    engine::Application::SendPause(true);
    driver.Frame(500.0);
    engine::Application::SendPause(false);
    // The 500 seconds between the two pause signals are dropped: 10 + 10 gives 20, which is not
    // enough, and the next 0.25 makes 20.25.
    driver.Frame(10.0);
    EXPECT_FALSE(manager->ShowInterstitialAd(2, "level_win"));
    driver.Frame(0.25);
    EXPECT_TRUE(manager->ShowInterstitialAd(2, "level_win"));
}

TEST_F(Ads, ARemoteCappingOfZeroPassesOnceAnyTimeIsCounted) {
    services.remote.Set("config_brimlo_capping_time", 0.0);
    services.remote.Set("config_brimlo_show_inter_when_lose", true);
    // Remote values apply only with a connection, and it is made here before Init.
    services.remote.connected.SetValue(true);
    InitAds();
    EXPECT_TRUE(manager->IsShowInterWhenLose());
    // No time has been counted yet, and 0 is not more than a limit of 0. A single frame is enough
    // to pass.
    EXPECT_FALSE(manager->ShowInterstitialAd(2, "level_lose"));
    driver.Frame();
    EXPECT_TRUE(manager->ShowInterstitialAd(2, "level_lose"));
}

TEST_F(Ads, NeverConnectedKeepsTwentySecondsAndNoInterstitialAfterALoss) {
    services.remote.Set("config_brimlo_capping_time", 0.0);
    services.remote.Set("config_brimlo_show_inter_when_lose", true);
    // The same remote values as in the test above, but without a connection. They are ignored,
    // leaving 20 seconds and no interstitial after a loss.
    InitAds();
    EXPECT_FALSE(manager->IsShowInterWhenLose());
    driver.Frame(19.5);
    EXPECT_FALSE(manager->ShowInterstitialAd(2, "level_win"));
    EXPECT_EQ(mediation->capping->cappingTime(), 20.0f);
}

TEST_F(Ads, AnInterstitialWithNothingLoadedAsksForOneLoadAndReportsNothing) {
    InitAds();
    mediation->interstitialLoaded = false;
    // 30 seconds is past the limit, so the refusal below can come only from the ad not being
    // loaded.
    driver.Frame(30.0);
    EXPECT_FALSE(manager->ShowInterstitialAd(2, "level_win"));
    EXPECT_EQ(mediation->interstitialLoads, 1);
    EXPECT_TRUE(mediation->shown.empty());
    EXPECT_TRUE(Attributed().empty());
    // The capping stopwatch was not touched: once loaded, the ad goes through.
    mediation->interstitialLoaded = true;
    EXPECT_TRUE(manager->ShowInterstitialAd(2, "level_win"));
}

TEST_F(Ads, ARewardedVideoWithNothingLoadedAsksForALoadAndNeverPays) {
    InitAds();
    mediation->rewardedLoaded = false;
    int paid = 0;
    EXPECT_FALSE(manager->ShowRewardedAd([&](int) { ++paid; }, "skip_level", 4));
    EXPECT_EQ(mediation->rewardedLoads, 1);
    EXPECT_TRUE(mediation->shown.empty());
    EXPECT_TRUE(Attributed().empty());
    // A reward signal arriving after the refused request must find no callback, so the refusal
    // must not have stored one.
    mediation->Rewarded();
    EXPECT_EQ(paid, 0);
}

TEST_F(Ads, ARewardedVideoIsReportedAtOnceAndPaysOnceOnlyWhenEarned) {
    InitAds();
    // Collecting the values shows both how often the callback ran and what it was given: one call
    // with 1.
    std::vector<int> paid;
    ASSERT_TRUE(manager->ShowRewardedAd([&](int v) { paid.push_back(v); }, "reward_skin", 0));
    EXPECT_EQ(mediation->shown, std::vector<std::string>{"rewarded reward_skin"});
    EXPECT_EQ(Attributed(), std::vector<std::string>{"rewarded_video_show"});
    EXPECT_EQ(services.analytics.attributed[0].values, (Values{{"level", "0"}, {"placement", "reward_skin"}}));
    EXPECT_TRUE(paid.empty());  // not before the end of the video
    mediation->Rewarded();
    mediation->Rewarded();  // the SDK repeating itself pays nothing more
    EXPECT_EQ(paid, std::vector<int>{1});

    // A video closed early: the next request's callback is never called, and the old one stays paid once.
    std::vector<int> second;
    ASSERT_TRUE(manager->ShowRewardedAd([&](int v) { second.push_back(v); }, "skip_level", 5));
    EXPECT_TRUE(second.empty());
    mediation->Rewarded();
    EXPECT_EQ(second, std::vector<int>{1});
    EXPECT_EQ(paid, std::vector<int>{1});
}

TEST_F(Ads, ShowAdByKind) {
    InitAds();
    driver.Frame(21.0);
    // NO_AD counts as success although nothing is shown, while a banner and the unknown kind 7 are
    // refused.
    EXPECT_TRUE(manager->ShowAd("x", sdk::AdsType::NO_AD));
    EXPECT_FALSE(manager->ShowAd("x", sdk::AdsType::BANNER));
    EXPECT_FALSE(manager->ShowAd("x", 7));
    EXPECT_TRUE(mediation->shown.empty());
    EXPECT_TRUE(manager->ShowAd("enable_tip_line", sdk::AdsType::VIDEO_REWARD));
    // Passes straight after the rewarded video with no time added, so a rewarded video does not
    // restart the interstitial's wait.
    EXPECT_TRUE(manager->ShowAd("level_win", sdk::AdsType::INTERSTITIAL));
    EXPECT_FALSE(manager->ShowAd("level_win", sdk::AdsType::INTERSTITIAL));  // capped again
    EXPECT_EQ(mediation->shown, (std::vector<std::string>{"rewarded enable_tip_line", "interstitial level_win"}));
    // ShowAd itself reports nothing; the requests do.
    EXPECT_TRUE(Attributed().empty());
}

TEST_F(Ads, RegisteringListenersReplacesAllFourSlots) {
    int opened = 0;
    manager->RegisterInterstitialListener([&] { ++opened; }, [] {}, [] {}, [](int) {});
    EXPECT_TRUE(manager->onOpening && manager->onClosed && manager->onAdClicked && manager->onGetReward);
    // Empty functions are stored like any others, so this call clears the slots and does not keep
    // the earlier listeners.
    manager->RegisterInterstitialListener({}, {}, {}, {});
    EXPECT_FALSE(manager->onOpening || manager->onClosed || manager->onAdClicked || manager->onGetReward);
}

TEST_F(Ads, BannerCallsAndAFailingBanner) {
    InitAds();
    EXPECT_FALSE(manager->ShowBanner(0));
    mediation->bannerLoaded = true;
    EXPECT_TRUE(manager->ShowBanner(0));
    mediation->bannerThrows = true;
    // The adapter's exception must not reach the caller: it becomes false, with its text in the
    // log.
    EXPECT_FALSE(manager->ShowBanner(0));
    EXPECT_TRUE(log.Contains("banner view lost", engine::LogLevel::Info));
    // Hiding must still reach the adapter after a failed show.
    EXPECT_TRUE(manager->HideBanner(0));
    EXPECT_EQ(mediation->bannerHides, 1);
}

}  // namespace
