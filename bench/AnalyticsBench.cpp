// Benchmarks of the local analytics log: one event with three parameters logged and committed,
// and what logging alone costs the calling frame.
#include "engine/standins/EventStore.h"
#include "engine/standins/LocalAnalytics.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path BenchLogPath() {
    return std::filesystem::temp_directory_path() / ("brimlo-bench-analytics-" + std::to_string(::getpid()) + ".db");
}

void RemoveLog(const std::filesystem::path& p) {
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + s, ec);
}

const std::array kParams{engine::AnalyticsParameter("level", std::int64_t{7}),
                         engine::AnalyticsParameter("placement", std::string("level_win")),
                         engine::AnalyticsParameter("value", 0.0125)};

// Logged on the calling thread, committed by the writer thread; the iteration ends at the commit.
void BM_LogEvent(benchmark::State& state) {
    const auto path = BenchLogPath();
    RemoveLog(path);
    {
        engine::EventStore store(path);
        engine::LocalAnalytics analytics(store);
        for (auto _ : state) {
            analytics.LogEvent("interstitial_show", kParams);
            if (!store.Flush()) state.SkipWithError("the analytics log did not commit");
        }
    }
    RemoveLog(path);
}
BENCHMARK(BM_LogEvent);

// The caller's share only: the event is queued and the writer commits in batches meanwhile.
void BM_LogEventQueued(benchmark::State& state) {
    const auto path = BenchLogPath();
    RemoveLog(path);
    {
        engine::EventStore store(path);
        engine::LocalAnalytics analytics(store);
        for (auto _ : state) analytics.LogEvent("interstitial_show", kParams);
        if (!store.Flush(std::chrono::minutes(5))) state.SkipWithError("the analytics log did not commit");
    }
    RemoveLog(path);
}
BENCHMARK(BM_LogEventQueued);

}  // namespace
