// What one player step costs on the store: the writes of a won level and the step on from it
// (win point, "LastWonMapId", the unlock count, the map marks, the reward's price and marks), once
// as separate commits, each synced to disk, and once as one batch with a single commit.
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path StorePath() {
    return std::filesystem::temp_directory_path() /
           ("brimlo-bench-progress-" + std::to_string(::getpid()) + ".db");
}

void RemoveStore(const std::filesystem::path& p) {
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + s, ec);
}

void WinWrites(engine::PreferenceStore& store, int level) {
    store.SetFloat("-1165577860", static_cast<float>(level));  // the win point
    store.SetInt("LastWonMapId", 1000 + level);
    store.SetInt("UNLOCKED_LEVELS", level + 1);
    store.DeleteKey("Activated" + std::to_string(1000 + level - 1));
    store.SetInt("Activated" + std::to_string(1000 + level), 1);
    store.SetFloat("-1165577860", static_cast<float>(level) - 5.0f);  // the reward's price
    store.DeleteKey("Activated" + std::to_string(2000 + level - 1));
    store.SetInt("Activated" + std::to_string(2000 + level), 1);
}

// Arg 0: every write its own commit (as before batches); 1: one batch.
void BM_WinStep(benchmark::State& state) {
    const bool batched = state.range(0) == 1;
    const auto path = StorePath();
    RemoveStore(path);
    {
        engine::PreferenceStore store(path);
        for (int i = 0; i < 300; ++i)
            store.SetInt("Owned" + std::to_string(i), 1);  // a player's store
        int level = 1;
        const auto before = store.DurableCommits();
        for (auto _ : state) {
            ++level;
            if (batched) {
                engine::PreferenceStore::Batch batch(store);
                WinWrites(store, level);
            } else {
                WinWrites(store, level);
            }
        }
        state.counters["commits_per_step"] =
            benchmark::Counter(static_cast<double>(store.DurableCommits() - before) /
                               static_cast<double>(state.iterations()));
        state.SetLabel(batched ? "one batch" : "separate commits");
    }
    RemoveStore(path);
}
BENCHMARK(BM_WinStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
