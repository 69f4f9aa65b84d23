/*
 * Follows FirebaseService from its start to a raised or lowered connected flag. The service polls
 * reachability on whole seconds of real time, runs one dependency check once the network is there,
 * polls that check every frame, and on success raises the flag and creates the remote
 * configuration service. Each test picks a dependency check, installs it with the fixture's fakes
 * through Services(), and only then calls Start(), as the service works with what is installed.
 * Flag changes, fetch counts and log lines show how far it got.
 */
#include "engine/modules/EngineReset.h"
#include "engine/platform/IRemoteConfig.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceDependencies.h"
#include "game/services/FirebaseService.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/logger/UserLogServer.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytics.h"

#include <vector>

namespace {

using brimlo::test::EngineFixture;
using game::FirebaseService;

// A remote configuration whose fetch never ends; counts what the service asks of it.
class QuietRemoteConfig final : public engine::IRemoteConfig {
public:
    void SetDefaultsAsync(Defaults d) override { defaults = std::move(d); }
    void FetchAsync(std::chrono::seconds expiration, FetchContinuation) override {
        ++fetches;
        lastExpiration = expiration;
    }
    void ActivateAsync() override {}
    // Answers from the registered defaults and marks the value as such; an unknown key gives an
    // empty value. A 20.0 read back through the service therefore proves that the service
    // registered it.
    engine::RemoteValue GetValue(std::string_view key) const override {
        auto it = defaults.find(key);
        return it == defaults.end() ? engine::RemoteValue() : engine::RemoteValue(it->second, engine::RemoteValue::Source::Default);
    }
    engine::RemoteConfigInfo Info() const override { return {}; }

    Defaults defaults;
    int fetches = 0;
    // Starts at -1 so that a recorded 0 can only come from a real fetch.
    std::chrono::seconds lastExpiration{-1};
};

// A dependency check the test completes by hand.
class ManualDependencies final : public engine::IServiceDependencies {
public:
    // Hands the task out by value, yet a result set later on the member reaches the copy the
    // service holds; the test of frame-by-frame polling depends on that.
    engine::PlatformTask<engine::DependencyStatus> CheckAndFixDependenciesAsync() override {
        ++checks;
        return task;
    }
    engine::PlatformTask<engine::DependencyStatus> task;
    int checks = 0;
};

class RemoteConnection : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FirebaseService::RegisterAsRemoteService();
    }
    void TearDown() override {
        // The provider is shared by the whole program, so it is cleared here to keep it from
        // reaching into later tests.
        sdk::IRemoteService::SetProvider({});
        EngineFixture::TearDown();
    }
    // Stores only pointers, so deps must outlive the scope built from the result; the tests
    // declare it before the scope for that reason. One recorder serves as both analytics and
    // attribution.
    engine::PlatformServices Services(engine::IServiceDependencies& deps) {
        engine::PlatformServices s;
        s.reachability = &reach;
        s.dependencies = &deps;
        s.remoteConfig = &remote;
        s.analytics = &analytics;
        s.attribution = &analytics;
        return s;
    }
    // Starts the service and follows its flag.
    FirebaseService* Start() {
        FirebaseService* service = FirebaseService::Instance();
        // Emptied before subscribing, because the subscription delivers the current value at once:
        // a run that connects gives {false, true}, one that never does gives {false}.
        flags.clear();
        subscription = service->IsConnected().Subscribe([this](const bool& v) { flags.push_back(v); });
        return service;
    }

    engine::SwitchReachability reach{true};
    QuietRemoteConfig remote;
    brimlo::test::RecordingAnalytics analytics;
    std::vector<bool> flags;
    engine::Subscription subscription;
};

TEST_F(RemoteConnection, ConnectsAfterOneSecondAndOneDependencyPoll) {
    engine::LocalServiceDependencies deps;
    engine::ScopedPlatformServices scope(Services(deps));
    FirebaseService* service = Start();
    EXPECT_EQ(sdk::IRemoteService::Current(), service);
    driver.Frame(0.5);
    // 0.5 + 0.49 makes 0.99 s, just short of the first poll; the 0.02 that follows brings it to
    // 1.01 s.
    driver.Frame(0.49);
    EXPECT_FALSE(service->IsConnected().Value());
    EXPECT_EQ(remote.fetches, 0);
    driver.Frame(0.02);  // one second has passed: the check starts
    EXPECT_FALSE(service->IsConnected().Value());
    driver.Frame();  // its first poll finds it done
    EXPECT_TRUE(service->IsConnected().Value());
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.Contains("Firebase initialize : True", engine::LogLevel::Info));
    // The remote configuration exists: defaults registered, one fetch with no cache.
    ASSERT_TRUE(service->remoteConfigService());
    EXPECT_EQ(remote.fetches, 1);
    EXPECT_EQ(remote.lastExpiration.count(), 0);
    EXPECT_EQ(service->GetRemoteConfigByKey("config_brimlo_capping_time").DoubleValue(), 20.0);
    // Ten more seconds show that polling has ended: no further flag change and no second fetch.
    driver.Seconds(10.0);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(remote.fetches, 1);
}

TEST_F(RemoteConnection, WithoutInternetNothingHappensUntilAPollSeesIt) {
    ManualDependencies deps;
    // The check is finished before it is even asked for, so only reachability can hold the service
    // back.
    deps.task.SetResult(engine::DependencyStatus::Available);
    engine::ScopedPlatformServices scope(Services(deps));
    reach.SetOnline(false);
    FirebaseService* service = Start();
    driver.Seconds(30.0);
    EXPECT_EQ(deps.checks, 0);
    EXPECT_FALSE(service->IsConnected().Value());
    // The loop below gives up after 2 s, so a service that never polls fails the test instead of
    // hanging it.
    reach.SetOnline(true);
    // Polls run each whole second of real time; the check waits for the next one.
    const double onlineAt = engine::Time::realtimeSinceStartup();
    while (deps.checks == 0 && engine::Time::realtimeSinceStartup() < onlineAt + 2.0) driver.Frame();
    EXPECT_EQ(deps.checks, 1);
    // The longest wait is a full second to the next poll plus one frame of 1/60 s, as time moves
    // in frame steps.
    EXPECT_LE(engine::Time::realtimeSinceStartup() - onlineAt, 1.0 + 1.0 / 60.0);
    driver.Frame();
    EXPECT_TRUE(service->IsConnected().Value());
}

TEST_F(RemoteConnection, TheCheckIsPolledEveryFrameUntilItEnds) {
    ManualDependencies deps;
    engine::ScopedPlatformServices scope(Services(deps));
    FirebaseService* service = Start();
    driver.Seconds(1.0);
    // One frame beyond the second, so that the check has surely begun and the assertion does not
    // hang on rounding.
    driver.Frame();
    ASSERT_EQ(deps.checks, 1);
    // Half a second of frames with the task still open: the service keeps looking at the same
    // task, and the count of checks stays at 1 to the end.
    driver.Frames(30);
    EXPECT_FALSE(service->IsConnected().Value());
    deps.task.SetResult(engine::DependencyStatus::Available);
    driver.Frame();
    EXPECT_TRUE(service->IsConnected().Value());
    EXPECT_EQ(deps.checks, 1);
}

TEST_F(RemoteConnection, AFailedCheckLeavesTheFlagDownForTheRun) {
    struct Case {
        const char* name;
        std::function<void(engine::PlatformTask<engine::DependencyStatus>&)> end;
    };
    const Case cases[] = {
        {"unavailable", [](auto& t) { t.SetResult(engine::DependencyStatus::UnavailableUpdateRequired); }},
        {"faulted", [](auto& t) { t.SetError("play services missing"); }},
        {"canceled", [](auto& t) { t.SetCanceled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is a single shared instance, so each case needs a fresh one; otherwise the
        // second case would meet the service that already gave up in the first.
        engine::ResetEngine();
        log.Clear();
        ManualDependencies deps;
        c.end(deps.task);
        engine::ScopedPlatformServices scope(Services(deps));
        FirebaseService* service = Start();
        // A minute is long enough to expose a retry, yet the check is made once and the flag never
        // rises.
        driver.Seconds(60.0);
        EXPECT_EQ(deps.checks, 1);
        EXPECT_FALSE(service->IsConnected().Value());
        EXPECT_EQ(flags, std::vector<bool>{false});
        EXPECT_TRUE(log.Contains("Firebase initialize : False", engine::LogLevel::Info));
        EXPECT_FALSE(service->remoteConfigService());
        EXPECT_EQ(remote.fetches, 0);
        // Without a remote configuration service the lookup returns an empty value and logs a
        // line; not even the built-in default of 20.0 is available.
        EXPECT_TRUE(service->GetRemoteConfigByKey("config_brimlo_capping_time").IsEmpty());
        EXPECT_TRUE(log.Contains("Must Init Firebase Remote Config", engine::LogLevel::Info));
        // So nothing reaches the analytics service through the event log.
        sdk::AnalyticsService::LogEventLevelStart(1);
        EXPECT_TRUE(analytics.events.empty());
    }
}

TEST_F(RemoteConnection, ACheckThatRaisesCountsAsFailed) {
    engine::LocalServiceDependencies deps(engine::LocalServiceDependencies::Outcome::Raises);
    engine::ScopedPlatformServices scope(Services(deps));
    FirebaseService* service = Start();
    // Covers the one-second wait and the check, with time to spare.
    driver.Seconds(3.0);
    EXPECT_FALSE(service->IsConnected().Value());
    EXPECT_TRUE(log.Contains("Firebase initialize : False", engine::LogLevel::Info));
}

TEST_F(RemoteConnection, RealTimeNotGameTimeDrivesThePolls) {
    engine::LocalServiceDependencies deps;
    engine::ScopedPlatformServices scope(Services(deps));
    // Stops game time altogether, while the driver still moves real time on.
    engine::Time::SetTimeScale(0.0f);
    FirebaseService* service = Start();
    driver.Seconds(1.1);
    driver.Frame();
    EXPECT_TRUE(service->IsConnected().Value());
    // The scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
