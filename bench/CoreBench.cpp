// Benchmarks of the engine core's hot paths: a state machine transition, preference reads and
// writes, and one frame of a scene of 100 updating objects.
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/state/StateMachine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

enum class BS { A, B };
enum class BT { Go, Back };

void BM_StateMachineFire(benchmark::State& state) {
    engine::StateMachine<BS, BT> m(BS::A);
    int transitions = 0;
    m.OnTransitioned([&](const auto&) { ++transitions; });
    m.Configure(BS::A).Permit(BT::Go, BS::B);
    m.Configure(BS::B).Permit(BT::Back, BS::A);
    for (auto _ : state) {
        m.Fire(m.State() == BS::A ? BT::Go : BT::Back);
        benchmark::DoNotOptimize(transitions);
    }
}
BENCHMARK(BM_StateMachineFire);

std::filesystem::path BenchStorePath() {
    return std::filesystem::temp_directory_path() / ("brimlo-bench-" + std::to_string(::getpid()) + ".db");
}

void RemoveStore(const std::filesystem::path& p) {
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + s, ec);
}

void BM_PrefsWriteInt(benchmark::State& state) {
    auto path = BenchStorePath();
    RemoveStore(path);
    {
        engine::PreferenceStore store(path);
        int i = 0;
        for (auto _ : state) store.SetInt("-1165577860", ++i);
    }
    RemoveStore(path);
}
BENCHMARK(BM_PrefsWriteInt);

void BM_PrefsReadInt(benchmark::State& state) {
    auto path = BenchStorePath();
    RemoveStore(path);
    {
        engine::PreferenceStore store(path);
        for (int i = 0; i < 200; ++i) store.SetInt("Activated" + std::to_string(i), 1);
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Activated117", 0));
    }
    RemoveStore(path);
}
BENCHMARK(BM_PrefsReadInt);

class Spinner : public engine::Component {
protected:
    void Update() override {
        auto& t = transform();
        t.SetLocalAngle(t.localAngle() + 1.0f);
    }
};

void BM_FrameTick100(benchmark::State& state) {
    engine::Runtime::Reset();
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("Object")->AddComponent<Spinner>();
    engine::HeadlessDriver driver;
    driver.Frame();  // Starts run once
    const auto before = bench::AllocationCount();
    for (auto _ : state) driver.Frame();
    // A steady frame should not touch the heap.
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameTick100);

}  // namespace
