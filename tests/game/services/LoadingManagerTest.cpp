// The loading screen on a test clock, built by hand over a scene whose background load takes as
// many frames as a test wants: the bar's timeline, the app-open offers, the consent step.
#include "game/services/LoadingManager.h"

#include "support/game/AdStackFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/modules/EngineReset.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAppOpenAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/LoadingProgress.h"
#include "game/services/LoadingScene.h"
#include "game/services/PopupGDPR.h"
#include "sdk/ads/AdsConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AdScreen;
using engine::GameObject;
using game::LoadingManager;
using game::LoadingProgress;

// Puts the enabled ad kinds back as they are built.
void ResetEnabledAds() {
    sdk::AdsConfig::EnabledTypeAds =
        sdk::TypeAds::AppOpen | sdk::TypeAds::Banner | sdk::TypeAds::RewardVideo | sdk::TypeAds::Interstitial;
}

// One frame of the loading screen as the player sees it.
struct Sample {
    double time;
    float progress;
    std::string label;
    std::string scene;
    float bar = -1.0f;  // the plain loading screen's bar
};

class Loading : public brimlo::test::AdStackFixture {
protected:
    void SetUp() override {
        AdStackFixture::SetUp();
        game::AppOpenAdManager::ResetInstance();
        appOpen = std::make_unique<engine::LocalAppOpenAds>(
            engine::AppOpenSettings{},
            std::array<std::string, 3>{std::string(sdk::AdsConfig::ID_TIER_1), std::string(sdk::AdsConfig::ID_TIER_2),
                                       std::string(sdk::AdsConfig::ID_TIER_3)});
        network = std::make_unique<engine::LocalAdNetwork>();
        engine::PlatformServices p = engine::Platform::Installed();
        p.appOpenAds = appOpen.get();
        extra.emplace(p);
        Build(*network);  // the ad manager and its adapter, over the local network
    }
    void TearDown() override {
        engine::ResetEngine();
        game::AppOpenAdManager::ResetInstance();
        network.reset();  // (the fixture's own teardown lets go of the rest)
        platform.reset();
        extra.reset();
        appOpen.reset();
        ResetEnabledAds();
        AdStackFixture::TearDown();
    }
    // The lobby stand-in: `frames` frames of background loading before it can be let in.
    static void RegisterLobby(int frames) {
        engine::SceneManager::RegisterScene("Lobby", [](engine::Scene&) { GameObject::Create("LobbyRoot"); }, frames);
    }
    // The loading screen's objects, as the content lays them out (without the looks).
    LoadingManager* BuildLoading(bool withPopup = true) {
        engine::SceneManager::RegisterScene("Loading", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Loading");
        GameObject* canvas = GameObject::Create("LoadingCanvas");
        canvas->SetActive(false);  // wired first, woken together
        GameObject* bar = GameObject::Create("LoadingBar");
        bar->transform().SetParent(&canvas->transform());
        auto* slider = bar->AddComponent<engine::Slider>();
        GameObject* label = GameObject::Create("Percentage");
        label->transform().SetParent(&canvas->transform());
        auto* text = label->AddComponent<engine::Text>();
        text->text = "0%";
        auto* manager = canvas->AddComponent<LoadingManager>();
        manager->loadingBar = slider;
        manager->loadingPercentageText = text;
        if (withPopup) {
            GameObject* popupObject = GameObject::Create("PopupGDPR");
            popupObject->transform().SetParent(&canvas->transform());
            popupObject->SetActive(false);
            auto* popup = popupObject->AddComponent<game::PopupGDPR>();
            for (const char* name : {"Agree", "NoAgree"}) {
                GameObject* b = GameObject::Create(name);
                b->transform().SetParent(&popupObject->transform());
                (std::string(name) == "Agree" ? popup->btnAgree : popup->btnNoAgree) = b->AddComponent<engine::Button>();
            }
            manager->popupGDPR = popup;
        }
        canvas->SetActive(true);
        return manager;
    }
    game::PopupGDPR* Popup() { return GameObject::FindObjectOfType<game::PopupGDPR>(); }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Runs frames until the lobby is in (or the real time is up), sampling each frame's end. An
    // ad covering the loading screen holds it, so the player closes each one as it comes, unless
    // told to leave it; `closedAds` keeps the game time of each close.
    std::vector<Sample> RunLoading(double seconds, bool closeAds = true) {
        std::vector<Sample> samples;
        GameObject* probe = GameObject::Create("Probe");
        engine::DontDestroyOnLoad(probe);
        probe->AddComponent<Sampler>()->samples = &samples;
        const double end = engine::Time::realtimeSinceStartup() + seconds;
        while (engine::Time::realtimeSinceStartup() < end && ActiveScene() != "Lobby") {
            if (closeAds && AdScreen::Current()) {
                closedAds.push_back(engine::Time::time());
                AdScreen::Decide(engine::AdOutcome::Closed);
            }
            driver.Frame();
        }
        engine::Destroy(probe);
        return samples;
    }
    std::vector<double> closedAds;
    // Reads the loading screen after the frame's work, before a scene change at its end.
    class Sampler : public engine::Component {
    public:
        std::vector<Sample>* samples = nullptr;

    protected:
        void LateUpdate() override {
            float progress = -1.0f;
            std::string label;
            if (LoadingManager* m = LoadingManager::Instance()) {
                progress = m->progress();
                if (m->loadingPercentageText) label = m->loadingPercentageText->text;
            } else if (auto* plain = GameObject::FindObjectOfType<game::LoadingScene>()) {
                progress = plain->progress();
                if (plain->loadingProcessText) label = plain->loadingProcessText->text;
                bar = plain->loadingBar ? plain->loadingBar->value() : -1.0f;
            }
            samples->push_back({engine::Time::time(), progress, label, engine::SceneManager::GetActiveScene().name(),
                                bar});
            bar = -1.0f;
        }
        float bar = -1.0f;
    };

    std::unique_ptr<engine::LocalAppOpenAds> appOpen;
    std::optional<engine::ScopedPlatformServices> extra;
};

TEST(LoadingProgressMath, WaitFollowAndPercent) {
    EXPECT_FLOAT_EQ(LoadingProgress::Wait(5.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(LoadingProgress::Wait(2.5f, 5.0f), 0.35f);
    EXPECT_FLOAT_EQ(LoadingProgress::Wait(0.0f, 5.0f), 0.7f);
    EXPECT_FLOAT_EQ(LoadingProgress::Follow(0.7f, 0.9f, 0.05f), 0.75f);
    EXPECT_FLOAT_EQ(LoadingProgress::Follow(0.88f, 0.9f, 0.05f), 0.9f) << "closer than a step: reached";
    EXPECT_FLOAT_EQ(LoadingProgress::Follow(0.7f, 0.3f, 0.1f), 0.6f) << "it moves down too";
    EXPECT_EQ(LoadingProgress::Percent(0.0f), "0%");
    EXPECT_EQ(LoadingProgress::Percent(0.004f), "0%");
    EXPECT_EQ(LoadingProgress::Percent(0.696f), "70%");
    EXPECT_EQ(LoadingProgress::Percent(1.0f), "100%");
}

TEST_F(Loading, FirstLaunchAsksAndNothingStartsUntilTheAnswer) {
    RegisterLobby(3);
    BuildLoading();
    driver.Frame();
    ASSERT_NE(Popup(), nullptr) << "the popup is shown";
    EXPECT_EQ(prefs().GetInt("showGDPR"), 1) << "stored before the answer";
    EXPECT_FALSE(prefs().HasKey("IronSource_Consent"));
    driver.Seconds(20.0);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_FALSE(network->started());
    EXPECT_EQ(appOpen->initializeRequests(), 0);
    EXPECT_FALSE(log.Contains("LOADING-----", engine::LogLevel::Info));

    Popup()->btnNoAgree->Press();
    EXPECT_EQ(prefs().GetInt("IronSource_Consent"), 2);
    EXPECT_EQ(Popup(), nullptr) << "hidden after the answer";
    EXPECT_TRUE(log.Contains("LOADING-----", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("INIT MEDIATION!", engine::LogLevel::Info));
    ASSERT_TRUE(network->consent().has_value());
    EXPECT_FALSE(*network->consent()) << "the answer reached the SDK before it started";
    EXPECT_EQ(appOpen->initializeRequests(), 1);
    RunLoading(10.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
}

TEST_F(Loading, AnAnswerGivenOnceIsNotAskedAgain) {
    prefs().SetInt("showGDPR", 1);  // an earlier run showed it, whatever was answered
    RegisterLobby(3);
    BuildLoading();
    driver.Frame();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(network->started());
    ASSERT_TRUE(network->consent().has_value());
    EXPECT_TRUE(*network->consent()) << "no stored answer reads as agreed";
}

TEST_F(Loading, WithoutAPopupLoadingGoesOnAndSaysSo) {
    RegisterLobby(3);
    BuildLoading(/*withPopup=*/false);
    driver.Frame();
    EXPECT_TRUE(log.Contains("no consent popup", engine::LogLevel::Info));
    RunLoading(10.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
}

// 0 % on the first frame of the wait, about 70 % at 5 s, the app-open ad offered then, and the
// lobby only once the bar has reached 90 %, with the label at 100 %.
TEST_F(Loading, TheBarRisesToSeventyInFiveSecondsAndLetsTheLobbyInAtNinety) {
    prefs().SetInt("showGDPR", 1);
    RegisterLobby(3);
    BuildLoading();
    const std::vector<Sample> s = RunLoading(10.0);
    ASSERT_EQ(ActiveScene(), "Lobby");
    // The routine starts on the first frame; the wait phase begins after 0.5 s.
    auto first = std::find_if(s.begin(), s.end(), [](const Sample& x) { return x.progress > 0.0f; });
    ASSERT_NE(first, s.end());
    EXPECT_NEAR(first->time, 0.5, 0.05);
    EXPECT_LT(first->progress, 0.005f);
    EXPECT_EQ(first->label, "0%");
    auto at = [&](double t) {
        return *std::min_element(s.begin(), s.end(), [t](const Sample& a, const Sample& b) {
            return std::abs(a.time - t) < std::abs(b.time - t);
        });
    };
    EXPECT_NEAR(at(3.0).progress, 0.35f, 0.01f);
    // The wait's last frame, a frame short of 5 s after it began at 0.5 s.
    auto endOfWait = std::find_if(s.begin(), s.end(), [](const Sample& x) { return x.time > 5.49; }) - 1;
    EXPECT_NEAR(endOfWait->progress, 0.70f, 0.01f);
    EXPECT_TRUE(endOfWait->label == "69%" || endOfWait->label == "70%") << endOfWait->label;
    const Sample& letIn = s.back();  // the frame whose end let the lobby in
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        EXPECT_LT(s[i].progress, LoadingProgress::ACTIVATION) << "at " << s[i].time;
        EXPECT_NE(s[i].label, "100%") << "at " << s[i].time;
    }
    EXPECT_EQ(letIn.scene, "Loading");
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_GE(letIn.progress, LoadingProgress::ACTIVATION);
    EXPECT_EQ(letIn.label, "100%");
    EXPECT_LT(letIn.time, 5.5 + 0.3) << "the follow phase takes 0.2 s from 70 % to 90 % at 1.0 a second";
    // The app-open ad (loaded at 0.5 s) was offered when the wait ended, and closed at once.
    ASSERT_EQ(closedAds.size(), 1u);
    EXPECT_NEAR(closedAds[0], 5.5, 0.05);
    EXPECT_TRUE(game::AppOpenAdManager::Instance()->IsShowed());
    EXPECT_EQ(services.analytics.attributed.size(), 1u);
}

TEST_F(Loading, ASlowLoadDrawsTheBarBackDownFromSeventy) {
    prefs().SetInt("showGDPR", 1);
    RegisterLobby(1200);  // 20 s of frames to 90 %
    BuildLoading();
    const std::vector<Sample> s = RunLoading(40.0);
    ASSERT_EQ(ActiveScene(), "Lobby");
    auto peak = std::max_element(s.begin(), s.end(), [](const Sample& a, const Sample& b) {
        return a.time < 6.0 && b.time < 6.0 && a.progress < b.progress;
    });
    EXPECT_NEAR(peak->progress, 0.7f, 0.01f);
    const auto later = std::find_if(s.begin(), s.end(), [](const Sample& x) { return x.time > 6.5; });
    ASSERT_NE(later, s.end());
    EXPECT_LT(later->progress, 0.6f) << "down toward the load's own progress";
    EXPECT_GT(s.back().time, 19.0);
}

TEST_F(Loading, AnAdShownAtTheEndOfTheWaitIsNotOfferedAgainAtNinety) {
    prefs().SetInt("showGDPR", 1);
    RegisterLobby(3);
    BuildLoading();
    RunLoading(5.6, /*closeAds=*/false);  // the ad is on screen from 5.5 s
    ASSERT_TRUE(AdScreen::Current());
    AdScreen::Decide(engine::AdOutcome::Closed);
    driver.Seconds(0.6);  // a new one loads after the dismissal
    EXPECT_TRUE(game::AppOpenAdManager::Instance()->IsAdAvailable());
    RunLoading(2.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_FALSE(AdScreen::Current()) << "not offered at 90 %";
}

// An app-open ad over the loading screen stops it where it is, as a phone stops the app it
// covers: the bar stands at 70 % and the lobby waits; once the ad is closed loading goes on.
TEST_F(Loading, AnAdOverTheLoadingScreenHoldsItUntilItIsClosed) {
    prefs().SetInt("showGDPR", 1);
    RegisterLobby(3);
    BuildLoading();
    const std::vector<Sample> held = RunLoading(8.0, /*closeAds=*/false);  // 2.5 s of the ad's 5
    ASSERT_TRUE(AdScreen::Current());
    EXPECT_EQ(ActiveScene(), "Loading");
    ASSERT_FALSE(held.empty());
    EXPECT_NEAR(held.back().progress, 0.7f, 0.02f) << "at 70 %, a step on in the frame the ad came up in";
    EXPECT_NEAR(held.back().time, 5.5, 0.05) << "no game time passed under the ad";
    AdScreen::Decide(engine::AdOutcome::Closed);
    const std::vector<Sample> after = RunLoading(1.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
    ASSERT_FALSE(after.empty());
    EXPECT_LT(after.back().time, 5.5 + 0.3) << "on from 70 %, as if the ad had not been there";
}

TEST_F(Loading, NoAdLoadedAtEitherPointAndLoadingGoesOn) {
    prefs().SetInt("showGDPR", 1);
    appOpen = std::make_unique<engine::LocalAppOpenAds>(
        engine::AppOpenSettings{.tierFill = {0.0, 0.0, 0.0}},
        std::array<std::string, 3>{std::string(sdk::AdsConfig::ID_TIER_1), std::string(sdk::AdsConfig::ID_TIER_2),
                                   std::string(sdk::AdsConfig::ID_TIER_3)});
    engine::PlatformServices p = engine::Platform::Installed();
    p.appOpenAds = appOpen.get();
    extra.emplace(p);
    RegisterLobby(3);
    BuildLoading();
    RunLoading(10.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_FALSE(AdScreen::Current());
}

TEST_F(Loading, WithAppOpenAdsOffThereIsNoWaitAndNoOfferButTheForegroundStillShowsOne) {
    sdk::AdsConfig::EnabledTypeAds = sdk::TypeAds::Banner | sdk::TypeAds::RewardVideo | sdk::TypeAds::Interstitial;
    prefs().SetInt("showGDPR", 1);
    RegisterLobby(3);
    BuildLoading();
    const std::vector<Sample> s = RunLoading(10.0);
    ASSERT_EQ(ActiveScene(), "Lobby");
    EXPECT_LT(s.back().time, 1.5);
    EXPECT_FALSE(AdScreen::Current());

    engine::Application::SendPause(true);
    driver.Frame();
    engine::Application::SendPause(false);
    driver.Frame();
    ASSERT_TRUE(AdScreen::Current()) << "the app came back: a loaded app-open ad";
    EXPECT_EQ(AdScreen::Current()->kind, "app_open");
    EXPECT_TRUE(log.Contains("App State is Foreground", engine::LogLevel::Info));
}

// The loading screen is gone, yet every return to the foreground shows a loaded ad.
TEST_F(Loading, EveryReturnToTheForegroundShowsALoadedAdForTheWholeRun) {
    prefs().SetInt("showGDPR", 1);
    RegisterLobby(3);
    BuildLoading();
    RunLoading(10.0);
    ASSERT_EQ(ActiveScene(), "Lobby");
    driver.Seconds(1.0);
    EXPECT_EQ(LoadingManager::Instance(), nullptr);
    for (int i = 0; i < 3; ++i) {
        engine::Application::SendPause(true);
        driver.Frame();
        engine::Application::SendPause(false);
        driver.Frame();
        ASSERT_TRUE(AdScreen::Current()) << "return " << i;
        AdScreen::Decide(engine::AdOutcome::Closed);
        driver.Seconds(1.0);
    }
    EXPECT_TRUE(log.Contains("App State is Background", engine::LogLevel::Info));
}

TEST_F(Loading, ThePlainLoadingScreenWaitsTheSameButOffersNoAd) {
    RegisterLobby(3);
    engine::SceneManager::RegisterScene("Plain", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Plain");
    GameObject* canvas = GameObject::Create("Canvas");
    auto* bar = canvas->AddComponent<engine::Slider>();
    auto* text = canvas->AddComponent<engine::Text>();
    canvas->SetActive(false);
    auto* screen = canvas->AddComponent<game::LoadingScene>();
    screen->loadingBar = bar;
    screen->loadingProcessText = text;
    canvas->SetActive(true);
    const std::vector<Sample> s = RunLoading(10.0);
    EXPECT_EQ(ActiveScene(), "Lobby");
    ASSERT_FALSE(s.empty());
    EXPECT_GT(s.back().time, 5.5) << "the five-second wait still runs";
    EXPECT_GE(s.back().progress, LoadingProgress::ACTIVATION);
    EXPECT_EQ(s.back().bar, 1.0f);
    EXPECT_EQ(s.back().label, "90%") << "the label keeps its last value";
    EXPECT_FALSE(AdScreen::Current());
    EXPECT_TRUE(appOpen->loadRequests().empty());
}

}  // namespace
