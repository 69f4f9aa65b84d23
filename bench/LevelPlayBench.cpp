// The shipped game, booted as the window boots it: loading a level (a retry back to Aiming) and
// playing whole attempts from the throw to the result.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Resident memory of this process in KiB (Linux).
double ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

struct ShippedGame {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brimlo-bench-levels-" + std::to_string(::getpid()));
    std::unique_ptr<game::App> app;
    std::unique_ptr<engine::HeadlessDriver> loop;
    std::unique_ptr<game::PlayDriver> finger;

    bool Boot(int level) {
        engine::Debug::SetEcho(false);
        std::filesystem::remove_all(data);
        game::BootOptions boot;
        boot.dataDir = data;
        boot.profile = game::ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";  // past the loading screen and its consent popup
        app = std::make_unique<game::App>(boot);
        loop = std::make_unique<engine::HeadlessDriver>();
        finger = std::make_unique<game::PlayDriver>(*loop);
        return finger->EnterPlay() && game::PlayDriver::SelectMap(level, false);
    }
    ~ShippedGame() {
        finger.reset();
        loop.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }
};

// Retry back to Aiming on the first level and on one with many props (level 38: a laser, a pipe,
// a plate and five saws); the frame that follows (its components start, the old level is freed)
// is not timed.
void BM_LevelLoad(benchmark::State& state) {
    ShippedGame game;
    if (!game.Boot(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level could not be played");
        return;
    }
    game::GamePlay* play = game::PlayDriver::Play();
    // Warm the caches (templates, textures, the physics world) before the memory is read.
    for (int i = 0; i < 50; ++i) {
        play->OnRetry();
        game.loop->Frame();
    }
    const std::size_t objectsBefore = engine::ObjectRegistry::Get().LiveCount();
    const double residentBefore = ResidentKiB();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        play->OnRetry();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        game.loop->Frame();
    }
    if (play->CurrentState.Value() != game::GamePlayState::Aiming) state.SkipWithError("the retry did not reach Aiming");
    state.counters["objects"] = static_cast<double>(engine::ObjectRegistry::Get().LiveCount());
    state.counters["object growth"] =
        static_cast<double>(engine::ObjectRegistry::Get().LiveCount()) - static_cast<double>(objectsBefore);
    state.counters["resident growth KiB"] = ResidentKiB() - residentBefore;
}
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(38)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One attempt from the throw to the result on the first level: a one-bounce win (80 degrees) or
// a loss at the eleventh reflection (8 degrees). Reports game seconds simulated per wall second.
void BM_SimulateAttempt(benchmark::State& state) {
    ShippedGame game;
    if (!game.Boot(1)) {
        state.SkipWithError("the level could not be played");
        return;
    }
    game::GamePlay* play = game::PlayDriver::Play();
    const float degrees = static_cast<float>(state.range(0));
    const game::GamePlayState expected = state.range(1) ? game::GamePlayState::Won : game::GamePlayState::Lost;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (play->CurrentState.Value() != game::GamePlayState::Aiming) play->OnRetry();
        state.ResumeTiming();
        const game::ThrowResult result = game.finger->Throw(degrees);
        if (result.outcome != expected) {
            state.SkipWithError("the attempt ended otherwise than expected");
            break;
        }
        gameSeconds += result.flightSeconds;
    }
    state.counters["game s per wall s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game s per attempt"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulateAttempt)->Args({80, 1})->Args({8, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
