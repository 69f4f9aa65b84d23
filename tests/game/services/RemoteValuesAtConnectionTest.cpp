// The capping timer reads the values active when the connection comes up (an earlier run's, or
// the defaults), never the ones fetched later in the same run; tried on the real stand-ins.
#include "engine/modules/EngineReset.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceDependencies.h"
#include "game/services/FirebaseService.h"
#include "sdk/ads/CappingTimer.h"
#include "support/EngineFixture.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using brimlo::test::EngineFixture;

class RemoteValuesAtConnection : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = brimlo::test::TempPath("data");
        fs::remove_all(dir);
        fs::create_directories(dir);
        game::FirebaseService::RegisterAsRemoteService();
    }
    void TearDown() override {
        sdk::IRemoteService::SetProvider({});
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    void Serve(const std::string& text) { std::ofstream(dir / "server.json") << text; }

    // One run: boots the connection with a capping timer made before it connects, lets the fetch
    // complete and be activated; returns the capping time the timer took.
    float Run(bool online = true) {
        engine::ResetEngine();
        engine::LocalRemoteConfig remote(dir, dir / "server.json", reach);
        reach.SetOnline(online);
        engine::PlatformServices s;
        s.reachability = &reach;
        s.dependencies = &deps;
        s.remoteConfig = &remote;
        engine::ScopedPlatformServices scope(s);
        sdk::CappingTimer timer;  // reaches the service, which starts connecting
        driver.Seconds(1.5);
        remote.WaitForIdle();  // the fetch has ended; its result waits for the main thread
        driver.Frame();        // activated now
        remote.WaitForIdle();  // and kept on disk
        lastRead = timer.remoteValuesRead();
        lastLose = timer.IsShowInterWhenLose();
        const float taken = timer.cappingTime();
        engine::ResetEngine();
        return taken;
    }

    fs::path dir;
    engine::SwitchReachability reach{true};
    engine::LocalServiceDependencies deps;
    bool lastRead = false;
    bool lastLose = false;
};

TEST_F(RemoteValuesAtConnection, TheFirstRunUsesTheDefaultsTheNextTheFetchedValues) {
    Serve(R"({"config_brimlo_capping_time": 0, "config_brimlo_show_inter_when_lose": true})");
    EXPECT_EQ(Run(), 20.0f);
    EXPECT_TRUE(lastRead);
    EXPECT_FALSE(lastLose);
    Serve(R"({"config_brimlo_capping_time": 45})");
    EXPECT_EQ(Run(), 0.0f);  // what the first run activated
    EXPECT_TRUE(lastLose);
    EXPECT_EQ(Run(), 45.0f);
    EXPECT_FALSE(lastLose);  // the second run's fetch no longer held the switch
}

TEST_F(RemoteValuesAtConnection, OfflineRunsKeepTheBuiltInValuesAndLoseNothingStored) {
    Serve(R"({"config_brimlo_capping_time": 3})");
    EXPECT_EQ(Run(), 20.0f);
    EXPECT_EQ(Run(/*online=*/false), 20.0f);
    EXPECT_FALSE(lastRead);
    EXPECT_EQ(Run(), 3.0f);
}

TEST_F(RemoteValuesAtConnection, ABadServedValueIsNamedAndTheDefaultStays) {
    Serve(R"({"config_brimlo_capping_time": "soon", "config_brimlo_show_inter_when_lose": 1})");
    Run();
    log.Clear();
    EXPECT_EQ(Run(), 20.0f);
    EXPECT_FALSE(lastLose);
    EXPECT_TRUE(log.Contains("config_brimlo_capping_time = \"soon\"", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("config_brimlo_show_inter_when_lose = 1", engine::LogLevel::Info));
}

}  // namespace
