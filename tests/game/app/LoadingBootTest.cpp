// The game as it starts: the loading scene from the shipped content, the consent popup on the
// first launch only, the ad stand-ins the root builds from the ads file, and the way to the lobby.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/standins/AdScreen.h"
#include "engine/standins/LocalAdNetwork.h"
#include "engine/standins/LocalAppOpenAds.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/App.h"
#include "game/manager/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/LoadingManager.h"
#include "game/services/PopupGDPR.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Each test boots the whole game headless over a folder of its own. Boot() may be called again in
// the same test: the preference store lies under `options.dataDir`, so a second boot acts as the
// next launch on the same device. Tests change `options` before Boot(), move time with `driver`,
// then read the result from the singletons, the installed platform and the log.
class LoadingBoot : public ::testing::Test {
protected:
    void SetUp() override {
        folder = brimlo::test::TempPath("loading");
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The data goes one level down, so a test can put an ads file beside it without mixing it
        // with the app's own files. Nothing boots here, because tests still have to set their
        // options.
        options.dataDir = folder / "data";
        options.profile = ServiceProfile::Test;
    }
    void TearDown() override {
        // The driver goes before the app it was made after, and the folder last, once the app that
        // uses it is gone.
        driver.reset();
        app.reset();
        fs::remove_all(folder);
    }
    // The old app is destroyed before the new one is built. Assigning over it would construct the
    // new one first, and two apps would then share process-wide state such as the default
    // preference store and the installed platform.
    App& Boot() {
        driver.reset();
        app.reset();
        app = std::make_unique<App>(options);
        driver = std::make_unique<engine::HeadlessDriver>();
        return *app;
    }
    std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    // Looked up on each call, since a reboot installs another network. Null when no ads are
    // installed or they are of another type, so tests assert on it before use.
    engine::LocalAdNetwork* Network() { return dynamic_cast<engine::LocalAdNetwork*>(engine::Platform::Installed().ads); }
    engine::LocalAppOpenAds* AppOpenAds() {
        return dynamic_cast<engine::LocalAppOpenAds*>(engine::Platform::Installed().appOpenAds);
    }

    fs::path folder;
    BootOptions options;
    std::unique_ptr<App> app;
    std::unique_ptr<engine::HeadlessDriver> driver;
    // Captures from before the first Boot() and is not emptied between boots, so an error count of
    // zero covers the whole run up to that point.
    engine::LogCapture log;
};

TEST_F(LoadingBoot, TheFirstLaunchAsksForConsentThenLoadsTheLobby) {
    Boot();
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the loading scene's content is sound";
    ASSERT_NE(AdManager::Instance(), nullptr);
    ASSERT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr) << "asked for before the lobby, none is made";
    driver->Frame();
    auto* popup = engine::GameObject::FindObjectOfType<PopupGDPR>();
    ASSERT_NE(popup, nullptr) << "shown on the first launch";
    EXPECT_EQ(popup->gameObject().Path(), "LoadingCanvas/PopupGDPR");
    // Longer than the 5.6 seconds that are enough once the answer is given, so still being in the
    // loading scene shows that the popup holds the load back, not the wait.
    driver->Seconds(8.0);
    EXPECT_EQ(Scene(), "Loading") << "nothing loads before the answer";
    ASSERT_NE(Network(), nullptr);
    EXPECT_FALSE(Network()->started());

    ASSERT_TRUE(popup->btnAgree);
    // One press has to do three things at once: store the answer, start the network with its key,
    // and hand it the consent.
    popup->btnAgree->Press();
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("IronSource_Consent"), 1);
    EXPECT_EQ(Network()->appKey(), "4be7d1c20") << "the key comes from the content's setting";
    ASSERT_TRUE(Network()->consent().has_value());
    EXPECT_TRUE(*Network()->consent());

    // The loaded app-open ad appears when the wait ends; closing it, the lobby is there.
    driver->Seconds(5.6);
    ASSERT_TRUE(engine::AdScreen::Current());
    EXPECT_EQ(engine::AdScreen::Current()->kind, "app_open");
    engine::AdScreen::Decide(engine::AdOutcome::Closed);
    driver->Seconds(1.0);
    EXPECT_EQ(Scene(), "Lobby");
    ASSERT_NE(app->manager(), nullptr);
    EXPECT_EQ(app->manager()->CurrentState->Value(), sdk::GameState::LobbyHome);
    EXPECT_NE(AdManager::Instance(), nullptr) << "the ad manager lives on past the loading scene";
    EXPECT_TRUE(Network()->bannerShown()) << "the banner was displayed when it loaded";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LoadingBoot, TheNextLaunchGoesStraightToLoadingWhateverWasAnswered) {
    Boot();
    driver->Frame();
    ASSERT_NE(engine::GameObject::FindObjectOfType<PopupGDPR>(), nullptr);
    // The run ends with the popup open: it is not asked again, and no answer is stored.
    Boot();
    // The second boot reads the same data folder, where the first launch left its mark that the
    // popup was shown. One frame is enough for the popup to appear if it were going to.
    driver->Frame();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<PopupGDPR>(), nullptr);
    EXPECT_FALSE(engine::PreferenceStore::Default().HasKey("IronSource_Consent"));
    EXPECT_TRUE(log.Contains("LOADING-----", LogLevel::Info));
    driver->Seconds(5.6);
    engine::AdScreen::Decide(engine::AdOutcome::Closed);
    driver->Seconds(1.0);
    EXPECT_EQ(Scene(), "Lobby");
}

TEST_F(LoadingBoot, TheBarAndTheLabelFollowTheLoad) {
    engine::PreferenceStore::UseDefaultPath(options.dataDir / App::STORE_FILE);
    fs::create_directories(options.dataDir);
    // Written while the default store points at the file the app will open, so the boot finds the
    // popup already shown and the load starts at once. The path is given back before Boot(), which
    // sets up the store for itself.
    engine::PreferenceStore::Default().SetInt("showGDPR", 1);
    engine::PreferenceStore::UseDefaultPath({});
    Boot();
    auto* bar = engine::GameObject::Find("LoadingCanvas/LoadingBar")->GetComponent<engine::Slider>();
    auto* label = engine::GameObject::Find("LoadingCanvas/Percentage")->GetComponent<engine::Text>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(label, nullptr);
    driver->Seconds(3.0);
    // The bar may lie between 0.33 and 0.37, but the label accepts only 34 to 36, so a bar at 0.33
    // passes here and "33%" would fail below.
    EXPECT_NEAR(bar->value(), 0.35f, 0.02f);
    EXPECT_TRUE(label->text == "35%" || label->text == "34%" || label->text == "36%") << label->text;
}

TEST_F(LoadingBoot, AnAdsFileShapesTheNetworkAndABadOneIsNamed) {
    const fs::path file = folder / "ads.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Boot() reads it.
    std::ofstream(file) << R"({"seed": 3, "interstitial": {"fill": 0.0, "errorCode": 777},
                              "appOpen": {"tierFill": [0, 0, 0]}, "banner": {"loadSeconds": -2}})";
    options.adsFile = file;
    Boot();
    ASSERT_NE(Network(), nullptr);
    EXPECT_EQ(Network()->settings().seed, 3u);
    EXPECT_EQ(Network()->settings().interstitial.errorCode, 777);
    // Values are judged one by one: -2 is refused and the default 0.5 stays, while the seed 3 and
    // the error code 777 from the same file are taken.
    EXPECT_DOUBLE_EQ(Network()->settings().banner.loadSeconds, 0.5);
    EXPECT_TRUE(log.Contains("ad settings " + file.string() + ": banner.loadSeconds = -2 is outside 0 to 3600; 0.5 stays",
                             LogLevel::Info));

    options.adsFile = folder / "missing.json";
    Boot();
    EXPECT_TRUE(log.Contains("ad settings " + (folder / "missing.json").string() + ": no such file; the defaults stay",
                             LogLevel::Info));
    // Back to 1 from the 3 of the previous boot: settings do not carry over from one app to the
    // next.
    EXPECT_EQ(Network()->settings().seed, 1u);
    EXPECT_EQ(Scene(), "Loading") << "the game starts all the same";
}

TEST_F(LoadingBoot, LowMemoryLetsUnusedAssetsGo) {
    Boot();
    driver->Frame();
    engine::Application::SendLowMemory();
    EXPECT_TRUE(log.Contains("low memory:", LogLevel::Info));
    app.reset();
    // Without this the line logged by the first call would still be in the capture, and the check
    // below would fail even with the hook gone.
    log.Clear();
    engine::Application::SendLowMemory();
    EXPECT_FALSE(log.Contains("low memory:", LogLevel::Info)) << "unhooked with the app";
}

}  // namespace
}  // namespace game
