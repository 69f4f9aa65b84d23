// Painting the end-of-level screen of the shipped game with the software renderer at phone size:
// the level behind, its dimmed cover, the card with both characters, the bar, the buttons, the
// confetti of the victory.
#include "AllocationCounter.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/visuals/DragTutorial.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

void BM_RenderEndPanelFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brimlo-bench-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        game::BootOptions boot;
        boot.dataDir = data;
        boot.profile = game::ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";
        game::App app(boot);
        engine::Input::SetScreenSize({540, 1170});
        engine::HeadlessDriver loop;
        game::PlayDriver finger(loop);
        engine::SdlOffscreen target(540, 1170);
        if (!target.ok() || !finger.EnterPlay()) {
            state.SkipWithError(target.ok() ? "the game did not reach play" : "no software renderer");
            return;
        }
        game::GamePlay* play = game::PlayDriver::Play();
        play->Fire(game::GamePlayTrigger::Throw);
        play->Fire(game::GamePlayTrigger::Win);
        loop.Seconds(1.3);  // the panel opens after a second; the confetti is flying
        if (!engine::GameObject::Find("GameUI/EndGamePanel")) {
            state.SkipWithError("the end-of-level panel did not open");
            return;
        }
        engine::DrawList frame;
        // One frame first: the draw list and the backend's caches reach their steady size.
        engine::Graphics::BuildFrame(frame, target.size());
        target.Render(frame);
        const auto before = bench::AllocationCount();
        for (auto _ : state) {
            engine::Graphics::BuildFrame(frame, target.size());
            target.Render(frame);
            benchmark::DoNotOptimize(target.Pixel(270, 585));
        }
        const auto frames = std::max<benchmark::IterationCount>(state.iterations(), 1);
        state.counters["allocs/frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
        state.counters["triangles"] = static_cast<double>(frame.triangleCount());
        state.counters["texts"] = static_cast<double>(frame.texts.size());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderEndPanelFrame)->Unit(benchmark::kMillisecond);

// A frame of level 1 before the first throw, the lesson on: the hand moving through the gesture
// over the thrower and the label pulsing, each frame run and painted.
void BM_RenderLessonFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brimlo-bench-lesson-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        game::BootOptions boot;
        boot.dataDir = data;
        boot.profile = game::ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";
        game::App app(boot);
        engine::Input::SetScreenSize({540, 1170});
        engine::HeadlessDriver loop;
        game::PlayDriver finger(loop);
        engine::SdlOffscreen target(540, 1170);
        if (!target.ok() || !finger.EnterPlay()) {
            state.SkipWithError(target.ok() ? "the game did not reach play" : "no software renderer");
            return;
        }
        // A whole gesture first, so that every cache has met each of its poses.
        loop.Seconds(game::DragTutorial::kPeriod + 0.1);
        if (!engine::GameObject::FindObjectOfType<game::DragTutorial>()) {
            state.SkipWithError("level 1 shows no lesson");
            return;
        }
        engine::DrawList frame;
        const auto before = bench::AllocationCount();
        for (auto _ : state) {
            loop.Frame();
            engine::Graphics::BuildFrame(frame, target.size());
            target.Render(frame);
            benchmark::DoNotOptimize(target.Pixel(270, 585));
        }
        const auto frames = std::max<benchmark::IterationCount>(state.iterations(), 1);
        state.counters["allocs/frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
        state.counters["texts"] = static_cast<double>(frame.texts.size());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderLessonFrame)->Unit(benchmark::kMillisecond);

}  // namespace
