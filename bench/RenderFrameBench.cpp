// Building and painting one level-sized frame with the software renderer at the window's size.
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

void BuildLevelScene() {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8.6f;
    cam->gameObject().SetTag("MainCamera");

    // Walls round the edge and a few platforms: about 60 cells of a 9x19 grid, with a bevelled
    // tile image (opaque) like the authored ones.
    std::vector<std::uint8_t> px(32 * 32 * 4, 255);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool edge = x < 3 || y < 3 || x > 28 || y > 28;
            px[static_cast<std::size_t>((y * 32 + x) * 4)] = edge ? 90 : 140;
            px[static_cast<std::size_t>((y * 32 + x) * 4 + 1)] = edge ? 60 : 90;
            px[static_cast<std::size_t>((y * 32 + x) * 4 + 2)] = edge ? 130 : 190;
        }
    auto tileTexture = std::make_shared<Texture>("BenchWall", 32, 32, std::move(px));
    auto wall = std::make_shared<Tile>("Wall", Sprite::FromTexture(tileTexture, 32.0f));
    auto* map = GameObject::Create("Grid")->AddComponent<Tilemap>();
    map->transform().SetPosition({-4.5f, -9.5f, 0});
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 9; ++x)
            if (x == 0 || x == 8 || y == 0 || y == 18 || (y % 5 == 0 && x > 2 && x < 7)) map->SetTile({x, y}, wall);

    // Props: solid shapes and soft discs, a tenth of them turned (saws, plates at an angle).
    for (int i = 0; i < 150; ++i) {
        auto* s = GameObject::Create("Prop")->AddComponent<SpriteRenderer>();
        s->SetSprite(i % 3 == 0 ? "Disc" : "White");
        const float fx = static_cast<float>(i % 10), fy = static_cast<float>(i / 10);
        s->transform().SetPosition({-3.6f + fx * 0.8f, -7.0f + fy * 1.0f, 0});
        s->transform().SetLocalScale({i % 3 == 0 ? 1.5f : 12.0f, i % 3 == 0 ? 1.5f : 12.0f, 1});
        if (i % 10 == 0) s->transform().SetLocalAngle(static_cast<float>(i % 90));
        s->color = Color{0.3f + 0.004f * static_cast<float>(i), 0.8f, 0.5f, i % 4 == 0 ? 0.7f : 1.0f};
        s->sortingOrder = i % 5;
    }

    // The aim line: four bounces, width 0.025, a dash repeating 40 times a unit.
    auto* line = GameObject::Create("Aim")->AddComponent<LineRenderer>();
    line->SetPositions({{0, -6, 0}, {3.5f, -2, 0}, {-3.5f, 3, 0}, {3.5f, 6, 0}, {0, 8, 0}});
    line->startWidth = line->endWidth = 0.025f;
    line->SetTexture("Dash");
    line->textureScale = {40, 1};
    line->sortingOrder = 10;
}

void BM_RenderFrameOffscreen(benchmark::State& state) {
    ResetEngine();
    BuildLevelScene();
    SdlOffscreen target(540, 1170);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    DrawList frame;
    for (auto _ : state) {
        Graphics::BuildFrame(frame, target.size());
        target.Render(frame);
        benchmark::DoNotOptimize(target.Pixel(270, 585));
    }
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    ResetEngine();
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The engine's share of a frame: collecting and sorting renderers, laying out the draw list.
void BM_RenderBuildFrame(benchmark::State& state) {
    engine::ResetEngine();
    BuildLevelScene();
    engine::DrawList frame;
    for (auto _ : state) {
        engine::Graphics::BuildFrame(frame, {540, 1170});
        benchmark::DoNotOptimize(frame.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    engine::ResetEngine();
}
BENCHMARK(BM_RenderBuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
