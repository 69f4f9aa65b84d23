// The windowed game: opens the window, boots Brimlo through the composition root and runs it.
#include "TesterKeys.h"
#include "WindowRecording.h"
#include "WindowReplay.h"

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/GameObject.h"
#include "game/app/App.h"
#include "game/app/BootArguments.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: brimlo [--data DIR] [--content DIR] [--remote FILE] [--offline] [--ads FILE] [--screenshot PATH]\n"
    "              [--frames N] [--size WxH] [--record FILE | --replay FILE]\n"
    "  --remote FILE  the file standing for the remote-configuration server (key -> value)\n"
    "  --offline      the device reports no internet access\n"
    "  --ads FILE     how the simulated ad network behaves (fill, load time, error codes, seed)\n"
    "  --record FILE  records the session (at a fixed frame time) for `brimlo-sim --replay FILE`\n"
    "  --replay FILE  plays a session recorded in the window at its speed (space pauses, right arrow steps)\n";

// Takes the game's own options out of the arguments and leaves the window's.
bool TakeGameOptions(std::vector<std::string>& args, game::BootOptions& boot, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (game::ReadBootArgument(args, i, boot, error)) {
        case game::BootArgument::Taken: break;
        case game::BootArgument::Other: rest.push_back(args[i]); break;
        case game::BootArgument::Invalid: return false;
        }
    }
    args = std::move(rest);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::BootOptions boot;
    boot.dataDir = game::App::DefaultDataDir();
    boot.profile = game::ServiceProfile::Desktop;
    std::string error;
    std::optional<std::filesystem::path> recordFile, replayFile;
    if (!brimlo::WindowRecording::TakeArgument(args, "--record", recordFile, error) ||
        !brimlo::WindowRecording::TakeArgument(args, "--replay", replayFile, error) || !TakeGameOptions(args, boot, error) ||
        (recordFile && replayFile && !(error = "--record and --replay cannot be used together").empty())) {
        std::fprintf(stderr, "brimlo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    auto options = engine::SdlAppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "brimlo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    try {
        std::optional<brimlo::WindowReplay> replay;
        if (replayFile) {
            const std::filesystem::path content =
                boot.contentRoot.empty() ? std::filesystem::path(BRIMLO_SOURCE_DIR) / "content" : boot.contentRoot;
            replay = brimlo::WindowReplay::Load(*replayFile, content, error);
            if (!replay || !replay->Prepare(boot, *options, error)) {
                std::fprintf(stderr, "brimlo: replay refused: %s\n", error.c_str());
                return 2;
            }
        }
        std::unique_ptr<brimlo::WindowRecording> recording;
        if (recordFile) {
            recording = std::make_unique<brimlo::WindowRecording>(*recordFile, boot);
            options->fixedFrameSeconds = brimlo::WindowRecording::kFrameSeconds;
        }
        engine::SdlApp window(*options);
        if (!window.Open()) return 1;
        game::App app(std::move(boot));
        engine::GameObject* keys = engine::GameObject::Create("TesterKeys");
        engine::DontDestroyOnLoad(keys);
        keys->AddComponent<brimlo::TesterKeys>();
        if (recording) recording->Start();
        if (replay) window.SetFrameFeed(&*replay);
        const int code = window.Run();
        if (replay) return replay->Compare(std::cout) ? code : 1;
        if (recording && !recording->Finish(error)) {
            std::fprintf(stderr, "brimlo: the recording could not be written: %s\n", error.c_str());
            return 1;
        }
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brimlo: %s\n", e.what());
    }
    return 1;
}
