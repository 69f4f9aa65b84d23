/*
 * Checks a local remote-config service that fetches its values from a JSON file and keeps the
 * activated ones in a data folder. A value passes through three stages: it is fetched in the
 * background, becomes visible through GetValue only on activation, and is then stored for the next
 * run; defaults answer while no activated value exists. A fetch hands its result to a continuation
 * that runs when the main thread drains its queue, so tests first wait for the service to be idle
 * and then drive a frame. The remaining tests break the server file, the kept file or the
 * connection and check that earlier values hold.
 */
#include "engine/core/MainThread.h"
#include "engine/standins/LocalRemoteConfig.h"
#include "engine/standins/Reachability.h"
#include "support/EngineFixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;
using brimlo::test::EngineFixture;
using brimlo::test::TempPath;
using engine::LocalRemoteConfig;
using engine::RemoteValue;
using Data = RemoteValue::Data;

class RemoteConfigStandIn : public EngineFixture {
protected:
    // The base fixture is set up first and torn down last, so its services are there for as long
    // as the folder is in use.
    void SetUp() override {
        EngineFixture::SetUp();
        dir = TempPath("data");
        fs::remove_all(dir);
        fs::create_directories(dir);
        server = dir / "server.json";
        engine::MainThread::Drain();  // nothing left over from earlier tests
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    void Serve(const std::string& text) { std::ofstream(server, std::ios::binary) << text; }
    // Without a path the service has no server file at all, which is not the same as a path where
    // the file is missing.
    std::unique_ptr<LocalRemoteConfig> Make(std::optional<fs::path> serverFile) {
        return std::make_unique<LocalRemoteConfig>(dir, std::move(serverFile), reach);
    }
    // Starts a fetch and runs it to its hand-off; returns the task the continuation received.
    std::optional<engine::PlatformTask<>> Fetch(LocalRemoteConfig& config) {
        std::optional<engine::PlatformTask<>> seen;
        bool onMain = false;
        config.FetchAsync(std::chrono::seconds(0), [&](const engine::PlatformTask<>& t) {
            seen = t;
            onMain = engine::MainThread::IsMainThread();
        });
        // When this returns the background work is over but the continuation is still queued. That
        // makes the check below meaningful: if it had run by now, it would have run on the wrong
        // thread. The frame then drains the queue.
        config.WaitForIdle();
        EXPECT_FALSE(seen) << "the continuation ran before the main thread drained its queue";
        driver.Frame();
        EXPECT_TRUE(onMain);
        return seen;
    }

    fs::path dir;
    fs::path server;
    engine::SwitchReachability reach{true};
};

TEST_F(RemoteConfigStandIn, FetchRunsOffTheMainThreadAndActivationPersists) {
    // The served 0 differs from the default of 20, so the two sources cannot be mixed up, and it
    // shows that a fetched zero counts as a value. It is an integer in the file but reads back as
    // the double 0.0.
    Serve(R"({"config_brimlo_capping_time": 0, "config_brimlo_show_inter_when_lose": true})");
    auto config = Make(server);
    config->SetDefaultsAsync({{"config_brimlo_capping_time", 20.0}});
    EXPECT_EQ(config->GetValue("config_brimlo_capping_time"), RemoteValue(20.0, RemoteValue::Source::Default));

    auto task = Fetch(*config);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Status(), engine::TaskStatus::RanToCompletion);
    EXPECT_EQ(config->Info().lastFetchStatus, engine::LastFetchStatus::Success);
    // Fetched is not active until activated.
    EXPECT_EQ(config->GetValue("config_brimlo_capping_time").source(), RemoteValue::Source::Default);
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("config_brimlo_capping_time"), RemoteValue(0.0, RemoteValue::Source::Remote));
    EXPECT_EQ(config->GetValue("config_brimlo_show_inter_when_lose").data(), Data(true));
    EXPECT_TRUE(config->GetValue("unknown").IsEmpty());

    // Lets pending work end before the service goes, so that the next one finds the activated
    // values in the folder.
    config->WaitForIdle();
    config.reset();
    // The next run starts with the activated values, before any fetch.
    auto next = Make(std::nullopt);
    // No defaults were set and no server is given, so the value can come only from the kept file,
    // and it still counts as remote.
    EXPECT_EQ(next->GetValue("config_brimlo_capping_time"), RemoteValue(0.0, RemoteValue::Source::Remote));
}

TEST_F(RemoteConfigStandIn, OfflineFetchFailsAndChangesNothing) {
    // The server file is in order, so the failure below comes from being offline alone.
    Serve(R"({"k": 1})");
    reach.SetOnline(false);
    auto config = Make(server);
    auto task = Fetch(*config);
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_EQ(config->Info().lastFetchStatus, engine::LastFetchStatus::Failure);
    EXPECT_EQ(config->Info().lastFetchFailureReason, engine::FetchFailureReason::Error);
    // Activating after a failed fetch has nothing to bring in, so the key stays unknown.
    config->ActivateAsync();
    EXPECT_TRUE(config->GetValue("k").IsEmpty());
}

TEST_F(RemoteConfigStandIn, NoServerFileMeansAServerWithNoValues) {
    auto config = Make(std::nullopt);
    auto task = Fetch(*config);
    ASSERT_TRUE(task);
    // Having no server file configured is a success with nothing in it, unlike a configured file
    // that is missing.
    EXPECT_EQ(task->Status(), engine::TaskStatus::RanToCompletion);
    config->ActivateAsync();
    EXPECT_TRUE(config->GetValue("config_brimlo_capping_time").IsEmpty());
}

TEST_F(RemoteConfigStandIn, AMissingOrMalformedServerFileIsNamedAndStoredValuesStay) {
    Serve(R"({"k": 5})");
    {
        // A first run stores k as 5, the value that has to outlive the failures below.
        auto config = Make(server);
        Fetch(*config);
        config->ActivateAsync();
        config->WaitForIdle();
    }
    // The empty text stands for a missing file, the second is JSON cut short, and the third is
    // valid JSON but an array rather than an object.
    for (const char* text : {"", "{\"k\": ", "[1]"}) {
        SCOPED_TRACE(text);
        if (*text)
            Serve(text);
        else
            fs::remove(server);
        log.Clear();
        auto config = Make(server);
        auto task = Fetch(*config);
        ASSERT_TRUE(task);
        EXPECT_TRUE(task->IsFaulted());
        EXPECT_TRUE(log.Contains(server.string(), engine::LogLevel::Info));
        config->ActivateAsync();
        // Each round makes a new service, so this 5 was read from the kept file and not left over
        // in memory.
        EXPECT_EQ(config->GetValue("k").data(), Data(5.0));
    }
}

TEST_F(RemoteConfigStandIn, ADamagedKeptFileIsMovedAsideAndTheDefaultsRule) {
    const fs::path kept = dir / LocalRemoteConfig::kActivatedFileName;
    // JSON cut off in the middle of a word, as a partial write might leave it. The stream closes
    // at the end of the statement, before the service reads the file.
    std::ofstream(kept) << "{\"k\": tru";
    auto config = Make(std::nullopt);
    config->SetDefaultsAsync({{"k", 1.0}});
    EXPECT_EQ(config->GetValue("k").source(), RemoteValue::Source::Default);
    EXPECT_TRUE(log.Contains(kept.string(), engine::LogLevel::Info));
    EXPECT_FALSE(fs::exists(kept));
    // Counts by the start of the name because the ending is not fixed. Exactly one match, with the
    // old name gone, means that the file was renamed rather than deleted.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("remote-config.json.unreadable-")) ++aside;
    EXPECT_EQ(aside, 1);
}

// A folder or a FIFO where the kept values or the server file should be: named for what it is,
// never opened (a FIFO would wait for a writer) and never moved.
TEST_F(RemoteConfigStandIn, AKeptOrServerFileThatIsAFolderOrAFifoIsNamedAndLeftWhereItIs) {
    const fs::path kept = dir / LocalRemoteConfig::kActivatedFileName;
    const auto makeFolder = [](const fs::path& p) { fs::create_directories(p); };
    // A failed ASSERT returns from this lambda only, not from the test, and needs a function
    // returning void.
    const auto makeFifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const struct {
        const char* says;
        std::function<void(const fs::path&)> make;
    } cases[] = {{"is a folder", makeFolder}, {"is a FIFO", makeFifo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Removes a folder as well as a FIFO, so the next kind can be made under the same name.
        fs::remove_all(kept);
        fs::remove_all(server);
        c.make(kept);
        c.make(server);
        log.Clear();
        auto config = Make(server);
        config->SetDefaultsAsync({{"k", 1.0}});
        // The kept file is reported as the service is made, the server file only when a fetch
        // needs it, and the two messages are worded differently.
        EXPECT_TRUE(log.Contains(kept.string() + " " + c.says, engine::LogLevel::Info));
        auto task = Fetch(*config);
        ASSERT_TRUE(task);
        EXPECT_TRUE(task->IsFaulted());
        EXPECT_TRUE(log.Contains(server.string() + ": it " + c.says, engine::LogLevel::Info));
        EXPECT_FALSE(log.Contains("no such file", engine::LogLevel::Info));
        EXPECT_FALSE(log.Contains("moved to", engine::LogLevel::Info));
        EXPECT_EQ(config->GetValue("k").source(), RemoteValue::Source::Default);
        // Both were made by the same function, so their types must still agree. Two missing files
        // would agree as well, which the list of names below rules out.
        EXPECT_EQ(fs::status(kept).type(), fs::status(server).type());
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        // Directory order is unspecified, hence the sort. The exact list also shows that no file
        // was added beside these two.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{LocalRemoteConfig::kActivatedFileName, "server.json"}));
    }
}

TEST_F(RemoteConfigStandIn, AFetchEndingAfterTheServiceIsGoneIsDropped) {
    Serve(R"({"k": 1})");
    bool called = false;
    {
        auto config = Make(server);
        config->FetchAsync(std::chrono::seconds(0), [&](const engine::PlatformTask<>&) { called = true; });
        // The fetch has ended but its continuation is still queued when the service is destroyed.
        // The frame that follows would run it if it were not dropped.
        config->WaitForIdle();
    }
    driver.Frame();
    EXPECT_FALSE(called);
}

TEST_F(RemoteConfigStandIn, AYoungFetchIsReusedWithinTheCacheExpiration) {
    Serve(R"({"k": 1})");
    auto config = Make(server);
    Fetch(*config);
    config->ActivateAsync();
    Serve(R"({"k": 2})");
    bool called = false;
    // The first fetch is far younger than an hour, so the new value 2 is not read. The
    // continuation still gets a completed task, and activation leaves k at 1.
    config->FetchAsync(std::chrono::hours(1), [&](const engine::PlatformTask<>& t) { called = t.IsCompleted(); });
    config->WaitForIdle();
    driver.Frame();
    EXPECT_TRUE(called);
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("k").data(), Data(1.0));
    // Zero expiration: always anew.
    Fetch(*config);
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("k").data(), Data(2.0));
}

TEST_F(RemoteConfigStandIn, WithoutADataFolderActivationLastsForTheRun) {
    Serve(R"({"k": 1})");
    engine::LocalRemoteConfig config({}, server, reach);
    // With no folder there is no path to write to. The check at the end looks in the working
    // directory, where the bare file name would land if it were joined to an empty folder.
    EXPECT_TRUE(config.activatedFile().empty());
    Fetch(config);
    config.ActivateAsync();
    config.WaitForIdle();
    EXPECT_EQ(config.GetValue("k").data(), Data(1.0));
    EXPECT_FALSE(fs::exists(LocalRemoteConfig::kActivatedFileName));
}

}  // namespace
