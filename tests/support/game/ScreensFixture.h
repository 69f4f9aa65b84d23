#pragma once
// The shipped game booted into its lobby (no loading screen, so no ad manager), with the finger,
// the frame loop and lookups of the scene UIs' panels.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/lobby/LevelSelectPanel.h"
#include "game/manager/GameManager.h"
#include "game/ui/EndGamePanel.h"
#include "game/ui/GamePlayingPanel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        data = brimlo::test::TempPath("screens");
        std::filesystem::remove_all(data);
        BootOptions boot;
        boot.dataDir = data;
        boot.profile = ServiceProfile::Test;
        boot.seed = 1;
        boot.firstScene = "Lobby";
        app = std::make_unique<App>(boot);
        loop = std::make_unique<engine::HeadlessDriver>();
        finger = std::make_unique<PlayDriver>(*loop);
        errors = engine::Debug::AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errorLines.push_back(line.text);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(errors);
        finger.reset();
        loop.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }

    // Whether the object of that name is active (found among the active objects).
    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    // The panels shown now, by name, in hierarchy order.
    static std::vector<std::string> Panels() {
        std::vector<std::string> names;
        for (auto* p : engine::GameObject::FindObjectsOfType<sdk::AbstractPanel>())
            if (auto* levels = dynamic_cast<LevelSelectPanel*>(p); !levels || levels->shown()) names.push_back(p->gameObject().name());
        return names;
    }
    static GamePlay* Play() { return PlayDriver::Play(); }
    static GamePlayingPanel* PlayingPanel() { return engine::GameObject::FindObjectOfType<GamePlayingPanel>(true); }
    static EndGamePanel* EndPanel() { return engine::GameObject::FindObjectOfType<EndGamePanel>(true); }
    static GameManager& Manager() { return *GameManager::Instance(); }

    // Throws and ends the attempt the given way at once, as the receiver or a saw would.
    static void End(GamePlayTrigger how) {
        Play()->Fire(GamePlayTrigger::Throw);
        Play()->Fire(how);
    }

    std::filesystem::path data;
    std::unique_ptr<App> app;
    std::unique_ptr<engine::HeadlessDriver> loop;
    std::unique_ptr<PlayDriver> finger;
    std::vector<std::string> errorLines;
    int errors = 0;
};

}  // namespace game::test
