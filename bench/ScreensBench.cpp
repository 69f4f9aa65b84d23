// Painting the end-of-level screen of the shipped game with the software renderer at phone size:
// the level behind, its dimmed cover, the card with both characters, the bar, the buttons, the
// confetti of the victory.
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"

#include <benchmark/benchmark.h>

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
        for (auto _ : state) {
            engine::Graphics::BuildFrame(frame, target.size());
            target.Render(frame);
            benchmark::DoNotOptimize(target.Pixel(270, 585));
        }
        state.counters["triangles"] = static_cast<double>(frame.triangleCount());
        state.counters["texts"] = static_cast<double>(frame.texts.size());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderEndPanelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
