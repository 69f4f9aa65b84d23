/*
 * Checks how FirebaseRemoteConfigService starts a fetch and reports its end, with a scripted
 * remote configuration in place of a real one. Constructing the service registers the defaults and
 * asks for the fetch at once, but the answer is only posted to the main thread and arrives with
 * the next frame. Between the two a test can clear the log or destroy the service. Results are the
 * order of the calls made and the exact log lines.
 */
#include "engine/core/MainThread.h"
#include "engine/standins/IRemoteConfig.h"
#include "game/services/FirebaseRemoteConfigService.h"
#include "support/EngineFixture.h"

#include <optional>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using engine::FetchFailureReason;
using engine::LastFetchStatus;
using engine::TaskStatus;

// A remote configuration whose fetch ends as the test says, on the next drain of the main thread.
class ScriptedRemoteConfig final : public engine::IRemoteConfig {
public:
    void SetDefaultsAsync(Defaults d) override {
        defaults = std::move(d);
        calls.push_back("defaults");
    }
    void FetchAsync(std::chrono::seconds expiration, FetchContinuation continuation) override {
        calls.push_back("fetch " + std::to_string(expiration.count()));
        // The post keeps a raw pointer to this object and reads outcome only when it runs, so the
        // object has to live until the queue has been drained.
        engine::MainThread::Post([this, continuation] {
            engine::PlatformTask<> task;
            if (outcome == TaskStatus::RanToCompletion) task.SetResult({});
            if (outcome == TaskStatus::Faulted) task.SetError("error");
            if (outcome == TaskStatus::Canceled) task.SetCanceled();
            continuation(task);
        });
    }
    void ActivateAsync() override { calls.push_back("activate"); }
    engine::RemoteValue GetValue(std::string_view) const override { return {}; }
    engine::RemoteConfigInfo Info() const override { return info; }

    Defaults defaults;
    TaskStatus outcome = TaskStatus::RanToCompletion;
    engine::RemoteConfigInfo info;
    // Calls in the order they came, a fetch with its cache age in seconds: zero seconds is
    // recorded as "fetch 0".
    std::vector<std::string> calls;
};

class RemoteConfigReport : public EngineFixture {
protected:
    // Keeps only the text of each line, so comparing the whole list also catches extra, missing or
    // swapped lines.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines()) out.push_back(l.text);
        return out;
    }
    ScriptedRemoteConfig remote;
};

TEST_F(RemoteConfigReport, RegistersTheCappingDefaultThenFetchesWithNoCache) {
    engine::MainThread::Drain();
    game::FirebaseRemoteConfigService service(remote);
    // No frame has run yet, so both calls come from the constructor. The defaults must come first,
    // so that values exist before any fetched ones, and an expiration of 0 means no cached result
    // is fresh enough to be reused.
    EXPECT_EQ(remote.calls, (std::vector<std::string>{"defaults", "fetch 0"}));
    ASSERT_EQ(remote.defaults.size(), 1u);
    EXPECT_EQ(remote.defaults.at("config_brimlo_capping_time"), engine::RemoteValue::Data(20.0));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Fetching data..."});
}

TEST_F(RemoteConfigReport, EveryOutcomeWritesItsTwoLines) {
    using namespace std::chrono;
    const system_clock::time_point at = system_clock::time_point(seconds(1'714'567'890));  // 2024-05-01 12:51:30 UTC
    struct Case {
        TaskStatus task;
        LastFetchStatus status;
        FetchFailureReason reason;
        std::string first, second;
        bool activates;
    };
    // The first line follows how the task ended, the second follows the status and reason in
    // Info(). The two can differ: a completed task with status Pending reports success and then a
    // pending call. The value 9 lies outside the reasons used in the other cases and leads to the
    // "unknown" wording. Activation is expected for Success alone.
    const Case cases[] = {
        {TaskStatus::Canceled, LastFetchStatus::Failure, FetchFailureReason::Error, "Fetch canceled.",
         "Fetch failed for unknown reason", false},
        {TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Invalid, "Fetch encountered an error.",
         "Fetch invalid", false},
        {TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, "Fetch encountered an error.",
         "Fetch throttled until 2024-05-01 12:51:30 UTC", false},
        {TaskStatus::Faulted, LastFetchStatus::Failure, static_cast<FetchFailureReason>(9),
         "Fetch encountered an error.", "Fetch failure reason unknown", false},
        {TaskStatus::RanToCompletion, LastFetchStatus::Pending, FetchFailureReason::Error,
         "Fetch completed successfully!", "Latest Fetch call still pending.", false},
        {TaskStatus::RanToCompletion, LastFetchStatus::Success, FetchFailureReason::Error,
         "Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2024-05-01 12:51:30 UTC).",
         true},
    };
    for (const Case& c : cases) {
        // The second line differs in every case, so it tells which one failed.
        SCOPED_TRACE(c.second);
        engine::MainThread::Drain();
        ScriptedRemoteConfig config;
        config.outcome = c.task;
        config.info.lastFetchStatus = c.status;
        config.info.lastFetchFailureReason = c.reason;
        config.info.fetchTime = at;
        config.info.throttledEndTime = at;
        game::FirebaseRemoteConfigService service(config);
        // Drops the "Fetching data..." line from the constructor, leaving only what the fetch's
        // end writes.
        log.Clear();
        // Runs the posted answer while config and service are still alive; both go at the end of
        // this pass of the loop.
        driver.Frame();
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.first, c.second}));
        // Looking at the last call also checks the order: activation has to follow the fetch.
        const bool activated = !config.calls.empty() && config.calls.back() == "activate";
        EXPECT_EQ(activated, c.activates);
    }
}

TEST_F(RemoteConfigReport, AFetchEndingAfterTheServiceWentDoesNothing) {
    engine::MainThread::Drain();
    {
        // Destroyed at the closing brace with its fetch still queued. The remote configuration
        // lives on in the fixture, so the continuation really is called in the next frame, with no
        // service left to serve.
        game::FirebaseRemoteConfigService service(remote);
    }
    log.Clear();
    driver.Frame();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(remote.calls.back(), "fetch 0");
}

}  // namespace
