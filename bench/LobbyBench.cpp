// The shipped lobby at phone size: one whole frame of the home screen painted by the software
// renderer, and the frame the skin shop opens in with 18 skins for sale.
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/app/App.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"
#include "game/shop/SkinShopPanel.h"
#include "game/skin/SkinSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

struct ShippedLobby {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brimlo-bench-lobby-" + std::to_string(::getpid()));
    std::unique_ptr<game::App> app;
    std::unique_ptr<engine::HeadlessDriver> loop;

    bool Boot() {
        engine::Debug::SetEcho(false);
        std::filesystem::remove_all(data);
        engine::Input::SetScreenSize({540, 1170});
        game::BootOptions boot;
        boot.dataDir = data;
        boot.profile = game::ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";
        app = std::make_unique<game::App>(boot);
        loop = std::make_unique<engine::HeadlessDriver>();
        game::GameManager* manager = game::GameManager::Instance();
        for (int i = 0; i < 10 && manager && manager->CurrentState->Value() != sdk::GameState::LobbyHome; ++i) loop->Frame();
        return manager && manager->CurrentState->Value() == sdk::GameState::LobbyHome;
    }
    ~ShippedLobby() {
        loop.reset();
        app.reset();
        engine::Input::SetScreenSize({1080, 1920});
        std::filesystem::remove_all(data);
    }
};

// The game's frame (idle tweens, the play button's flicker, the settings menu) and its painting.
void BM_RenderLobbyFrame(benchmark::State& state) {
    ShippedLobby lobby;
    if (!lobby.Boot()) {
        state.SkipWithError("the lobby did not come up");
        return;
    }
    engine::SdlOffscreen target(540, 1170);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::DrawList frame;
    for (auto _ : state) {
        lobby.loop->Frame();
        engine::Graphics::BuildFrame(frame, target.size());
        target.Render(frame);
        benchmark::DoNotOptimize(target.Pixel(270, 585));
    }
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    state.counters["commands"] = static_cast<double>(frame.commands.size());
}
BENCHMARK(BM_RenderLobbyFrame)->Unit(benchmark::kMillisecond);

// Exactly `count` skins for sale, whatever the shipped registry holds: made-up skins with a
// picture added, or the last shipped ones (never a default) left out.
void SetSkinCount(game::GameResources& registry, std::size_t count) {
    std::vector<std::pair<std::int32_t, game::SkinSettings*>> kept;
    for (const auto& [id, settings] : registry.AllSkinSettings) kept.emplace_back(id, settings);
    const auto isDefault = [&](const game::SkinSettings* s) {
        return s == registry.DefaultBoySkinSettings || s == registry.DefaultGirlSkinSettings;
    };
    for (auto it = kept.end(); kept.size() > count && it != kept.begin();) {
        --it;
        if (!isDefault(it->second)) it = kept.erase(it);
    }
    for (int i = 0; kept.size() < count; ++i) {
        auto settings = std::make_unique<game::SkinSettings>();
        settings->skin.SetName("BenchSkin" + std::to_string(i));
        settings->skin.type = i % 2 ? game::SkinType::GIRL : game::SkinType::BOY;
        settings->skin.Image = i % 2 ? "Skins/Skin14" : "Skins/Skin6";
        game::SkinSettings& made = registry.Adopt(std::move(settings));
        kept.emplace_back(made.skin.Id(), &made);
    }
    registry.AllSkinSettings.Clear();
    for (const auto& [id, settings] : kept) registry.AllSkinSettings.Set(id, settings);
}

// From the tap to the first frame of the shop: a fresh screen (as on the first visit after the
// lobby loaded) shown, its shop loaded, 18 entries made and filled, laid out, and the frame run.
void BM_OpenShopWith18Skins(benchmark::State& state) {
    ShippedLobby lobby;
    if (!lobby.Boot()) {
        state.SkipWithError("the lobby did not come up");
        return;
    }
    game::GameManager* manager = game::GameManager::Instance();
    SetSkinCount(*manager->Resources(), 18);
    const auto screenTemplate = engine::Resources::Require<engine::ObjectTemplate>("ui/ShopPanel");
    engine::GameObject* root = engine::GameObject::Find("LobbyUI");
    std::size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* screen = engine::Instantiate(screenTemplate, &root->transform());
        state.ResumeTiming();
        manager->Fire(sdk::GameTrigger::GoShopping);
        screen->SetActive(true);
        lobby.loop->Frame();
        state.PauseTiming();
        entries = screen->GetComponent<game::SkinShopPanel>()->entryCount();
        manager->Fire(sdk::GameTrigger::BackToLobbyHome);
        engine::Destroy(screen);
        lobby.loop->Frame();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
    if (entries != 18) state.SkipWithError("the shop did not list 18 skins");
}
BENCHMARK(BM_OpenShopWith18Skins)->Unit(benchmark::kMillisecond);

}  // namespace
