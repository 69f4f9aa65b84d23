// Benchmarks of the engine core's hot paths: a state machine transition, preference reads,
// writes and opens, and one frame of a scene of 100 updating objects.
#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/state/StateMachine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <unistd.h>

namespace {

// One trigger is permitted per state, so the benchmark below can bounce between A and B forever
// without meeting a trigger its state does not permit.
enum class BS { A, B };
enum class BT { Go, Back };

void BM_StateMachineFire(benchmark::State& state) {
    // The trigger is picked from the current state: Go in A, Back in B. Every iteration is
    // therefore a real transition, whatever number of iterations the library chooses.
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

// The process id keeps two runs at the same time apart. Within one process the store benchmarks
// share this path, so each removes the files before it starts and after it ends.
std::filesystem::path BenchStorePath() {
    return std::filesystem::temp_directory_path() / ("brimlo-bench-" + std::to_string(::getpid()) + ".db");
}

void RemoveStore(const std::filesystem::path& p) {
    std::error_code ec;
    // SQLite in write-ahead mode keeps its -wal and -shm files beside the database. A leftover one
    // must not meet a new database. The error code overload keeps a missing file from throwing.
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + s, ec);
}

void BM_PrefsWriteInt(benchmark::State& state) {
    auto path = BenchStorePath();
    RemoveStore(path);
    {
        // The inner scope destroys the store before its files are removed.
        engine::PreferenceStore store(path);
        int i = 0;
        // The value changes on each pass, so no write repeats the one before it.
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
        // Filled before the timed loop. Key 117 is among the 200 written, so the loop measures a
        // hit and not the fallback to the default.
        for (int i = 0; i < 200; ++i) store.SetInt("Activated" + std::to_string(i), 1);
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Activated117", 0));
    }
    RemoveStore(path);
}
BENCHMARK(BM_PrefsReadInt);

// A store of a few hundred keys, about what a player's progress comes to.
void WriteStoreOfKeys(const std::filesystem::path& path, int keys) {
    engine::PreferenceStore store(path);
    for (int i = 0; i < keys; ++i) {
        // The index picks the type: 0 gives the int Activated0, 1 the float Progress1, 2 the
        // string Name2. With 300 keys there are 100 of each.
        if (i % 3 == 0) store.SetInt("Activated" + std::to_string(i), 1);
        if (i % 3 == 1) store.SetFloat("Progress" + std::to_string(i), 0.5f * static_cast<float>(i));
        if (i % 3 == 2) store.SetString("Name" + std::to_string(i), "Skin" + std::to_string(i));
    }
}

// Opening the store the game starts with: integrity check, load, prepare.
void BM_PreferenceStoreOpen(benchmark::State& state) {
    auto path = BenchStorePath();
    RemoveStore(path);
    WriteStoreOfKeys(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The store is built and destroyed inside the loop, so closing is timed along with
        // opening.
        engine::PreferenceStore store(path);
        benchmark::DoNotOptimize(store.HasKey("Activated0"));
    }
    RemoveStore(path);
}
BENCHMARK(BM_PreferenceStoreOpen)->Arg(300);

// The check alone, full against quick, on the same store: what the full check adds to an open.
void BM_PreferenceStoreCheck(benchmark::State& state) {
    auto path = BenchStorePath();
    RemoveStore(path);
    WriteStoreOfKeys(path, 300);
    // A plain SQLite handle, opened once and outside the timing, after WriteStoreOfKeys has let go
    // of its own store.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const char* sql = state.range(0) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(stmt));
        // Finalized on each pass: sqlite3_close refuses to close a connection that still has open
        // statements.
        sqlite3_finalize(stmt);
    }
    state.SetLabel(state.range(0) ? "integrity_check" : "quick_check");
    sqlite3_close(db);
    RemoveStore(path);
}
BENCHMARK(BM_PreferenceStoreCheck)->Arg(0)->Arg(1);

class Spinner : public engine::Component {
protected:
    // Moves the transform in every frame, so no frame of the benchmark is idle.
    void Update() override {
        auto& t = transform();
        t.SetLocalAngle(t.localAngle() + 1.0f);
    }
};

void BM_FrameTick100(benchmark::State& state) {
    engine::ResetEngine();
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("Object")->AddComponent<Spinner>();
    engine::HeadlessDriver driver;
    driver.Frame();  // Starts run once
    // Read after the first frame, so what starting the 100 components allocates is not charged to
    // the steady frames.
    const auto before = bench::AllocationCount();
    for (auto _ : state) driver.Frame();
    // A steady frame should not touch the heap.
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    engine::ResetEngine();
}
BENCHMARK(BM_FrameTick100);

}  // namespace
