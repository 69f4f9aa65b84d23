#include "engine/core/PlayerLoop.h"
#include "engine/standins/EventStoreReader.h"
#include "engine/standins/LocalRemoteConfig.h"
#include "engine/standins/Platform.h"
#include "game/app/App.h"
#include "game/services/FirebaseService.h"
#include "sdk/ads/CappingTimer.h"
#include "sdk/analytics/AnalyticsService.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace game {
namespace {

namespace fs = std::filesystem;

class BootServices : public ::testing::Test {
protected:
    void SetUp() override {
        folder = brimlo::test::TempPath("services");
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.dataDir = folder / "data";
        options.profile = ServiceProfile::Test;
    }
    void TearDown() override {
        // The app goes first, since its exit still writes to the data folder.
        app.reset();
        fs::remove_all(folder);
    }
    App& Boot() {
        // Destroying the old app before building the new one matters: assignment alone would
        // construct the second while the first still lives, and the first's exit would then take
        // away the platform services just installed.
        app.reset();
        app = std::make_unique<App>(options);
        driver = std::make_unique<engine::HeadlessDriver>();
        return *app;
    }
    // Runs the remote connection up and lets a fetch end and be kept.
    void Connect() {
        FirebaseService::Instance();
        driver->Seconds(1.5);
        auto* remote = dynamic_cast<engine::LocalRemoteConfig*>(engine::Platform::Installed().remoteConfig);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(remote);
        remote->WaitForIdle();
        // The first wait lets the fetch finish, the frame lets the game side take up the result,
        // and the second wait covers work started by that frame.
        driver->Frame();
        remote->WaitForIdle();
    }

    fs::path folder;
    // Read at each Boot, so changes must come before it; a second Boot reuses the same data
    // folder.
    BootOptions options;
    std::unique_ptr<App> app;
    std::unique_ptr<engine::HeadlessDriver> driver;
    engine::LogCapture log;
};

TEST_F(BootServices, TheRootInstallsTheStandInsAndTakesThemAwayAgain) {
    Boot();
    const Services& s = app->services();
    ASSERT_TRUE(s.reachability && s.dependencies && s.analyticsLog && s.analytics && s.attribution && s.remoteConfig);
    EXPECT_EQ(&engine::Platform::Analytics(), s.analytics.get());
    EXPECT_EQ(&engine::Platform::Attribution(), s.attribution.get());
    EXPECT_EQ(&engine::Platform::RemoteConfig(), s.remoteConfig.get());
    EXPECT_TRUE(engine::Platform::Reachability().InternetAvailable());
    EXPECT_TRUE(s.analyticsLog->persistent());
    EXPECT_EQ(sdk::IRemoteService::Current(), FirebaseService::Instance());
    // The reference s points into the app and must not be used after this.
    app.reset();
    EXPECT_EQ(engine::Platform::Installed().analytics, nullptr);
    EXPECT_EQ(engine::Platform::Installed().remoteConfig, nullptr);
    EXPECT_EQ(sdk::IRemoteService::Current(), nullptr);
}

TEST_F(BootServices, EventsLandInTheDataFolderAndOutliveTheRun) {
    Boot();
    sdk::AnalyticsService::LogEventInterstitialShow(7, "level_win");
    app.reset();  // a clean exit commits what is queued
    std::string error;
    auto contents = engine::EventStoreReader::Read(options.dataDir / "analytics.db", error);
    ASSERT_TRUE(contents) << error;
    // Exactly one event: booting adds none of its own.
    ASSERT_EQ(contents->events.size(), 1u);
    EXPECT_EQ(contents->events[0].sink, "attribution");
    // The level goes in as the number 7 and is stored as text.
    EXPECT_EQ(contents->events[0].params.dump(), R"({"level":"7","placement":"level_win"})");
}

TEST_F(BootServices, TheRemoteFileIsFetchedAndItsValuesRuleTheNextRun) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Boot.
    std::ofstream(folder / "remote.json") << R"({"config_brimlo_capping_time": 0, "config_brimlo_show_inter_when_lose": true})";
    options.remoteFile = folder / "remote.json";
    Boot();
    Connect();
    EXPECT_TRUE(FirebaseService::Instance()->IsConnected().Value());
    EXPECT_TRUE(fs::exists(options.dataDir / "remote-config.json"));
    // This run does not wait for a fetch; it relies on the values the first run saved.
    Boot();
    FirebaseService::Instance();
    driver->Seconds(1.5);
    sdk::CappingTimer timer;
    EXPECT_EQ(timer.cappingTime(), 0.0f);
    EXPECT_TRUE(timer.IsShowInterWhenLose());
}

TEST_F(BootServices, OfflineTheServiceNeverConnects) {
    options.offline = true;
    Boot();
    EXPECT_FALSE(engine::Platform::Reachability().InternetAvailable());
    FirebaseService* service = FirebaseService::Instance();
    driver->Seconds(10.0);
    EXPECT_FALSE(service->IsConnected().Value());
    // Ten seconds is far beyond the 1.5 that connect elsewhere, and offline the initialization
    // does not even report a result.
    EXPECT_FALSE(log.Contains("Firebase initialize", engine::LogLevel::Info));
}

TEST_F(BootServices, AFailingDependencyCheckCanBeChosen) {
    // A service set here beforehand is used by the root in place of its usual one.
    options.services.dependencies =
        std::make_shared<engine::LocalServiceDependencies>(engine::LocalServiceDependencies::Outcome::Unavailable);
    Boot();
    FirebaseService* service = FirebaseService::Instance();
    driver->Seconds(3.0);
    EXPECT_FALSE(service->IsConnected().Value());
    // Unlike offline, the check does run and reports its failure.
    EXPECT_TRUE(log.Contains("Firebase initialize : False", engine::LogLevel::Info));
}

}  // namespace
}  // namespace game
