// What recording a session costs a frame: the shipped lobby's frame with and without a recorder
// listening to the input and checking for its digest, and the recording of a throw's pointer events.
#include "AllocationCounter.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/app/App.h"
#include "game/manager/GameManager.h"
#include "game/replay/ReplayRecorder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

game::ReplayHeader BenchHeader() {
    game::ReplayHeader h;
    h.digestEvery = 600;
    return h;
}

void Listen(const engine::Input::Fed& fed, void* recorder) {
    static_cast<game::ReplayRecorder*>(recorder)->Add(engine::Time::frameCount(),
                                                      {game::ReplayEvent::Kind::Move, fed.position.x, fed.position.y, 0, {}});
}

// Arg 0: no recorder; 1: a recorder hears the input and checks each frame for its digest.
void BM_LobbyFrameRecording(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brimlo-bench-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    game::BootOptions boot;
    boot.dataDir = data;
    boot.profile = game::ServiceProfile::Test;
    boot.seed = 1;
    boot.firstScene = "Lobby";
    auto app = std::make_unique<game::App>(boot);
    auto loop = std::make_unique<engine::HeadlessDriver>();
    loop->Frames(30);
    game::ReplayRecorder recorder(BenchHeader(), data / "bench.jsonl");
    std::int64_t digests = 0;
    engine::SystemHandle system;
    if (state.range(0) == 1) {
        engine::Input::SetFedListener(&Listen, &recorder);
        system = engine::PlayerLoop::AddSystem(engine::LoopPhase::EndOfFrame, 1000, [&] {
            if (recorder.DigestDue(engine::Time::frameCount())) ++digests;
        });
    }
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        loop->Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
    state.counters["digestFrames"] = static_cast<double>(digests);
    engine::Input::SetFedListener(nullptr, nullptr);
    system.Remove();
    loop.reset();
    app.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LobbyFrameRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A throw as the recorder hears it: the press, the aim and the release, on three frames.
void BM_RecordThrowEvents(benchmark::State& state) {
    game::ReplayRecorder recorder(BenchHeader(), "unused.jsonl");
    std::int64_t frame = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        recorder.Add(++frame, {game::ReplayEvent::Kind::Down, 540.0f, 576.0f, 0, {}});
        recorder.Add(++frame, {game::ReplayEvent::Kind::Move, 632.7f, 613.4f, 0, {}});
        recorder.Add(++frame, {game::ReplayEvent::Kind::Up, 632.7f, 613.4f, 0, {}});
    }
    state.counters["allocs/throw"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(recorder.events());
}
BENCHMARK(BM_RecordThrowEvents);

}  // namespace
