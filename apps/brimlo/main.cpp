// The windowed game: opens the window, boots Brimlo through the composition root and runs it.
#include "TesterKeys.h"

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/GameObject.h"
#include "game/app/App.h"
#include "game/app/BootArguments.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: brimlo [--size WxH] [--data DIR] [--content DIR] [--remote FILE] [--offline] [--ads FILE]\n"
    "              [--screenshot PATH [--frames N]] [--help]\n"
    "  --size WxH       the window's size in points (default: as tall as the display's usable area allows,\n"
    "                   at a phone's 9:19.5 portrait shape, centred); the window can be resized\n"
    "  --data DIR       where progress and every other file are kept (default $BRIMLO_DATA, else\n"
    "                   $XDG_DATA_HOME/brimlo, else ~/.local/share/brimlo)\n"
    "  --content DIR    the content folder (default the one the game was built from)\n"
    "  --remote FILE    the file standing for the remote-configuration server (key -> value)\n"
    "  --offline        the device reports no internet access\n"
    "  --ads FILE       how the simulated ad network behaves (fill, load time, error codes, seed)\n"
    "  --screenshot PATH  writes the window's frame as a PNG after N frames (--frames, default 1), then quits\n"
    "  --help           this text\n"
    "Playing: press anywhere but on a button and drag to aim, release to throw.\n"
    "Keys: R retry the level, N the next level (before a win: a skip), P the previous level,\n"
    "      E the level-editing scene.\n";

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
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    game::BootOptions boot;
    boot.dataDir = game::App::DefaultDataDir();
    boot.profile = game::ServiceProfile::Desktop;
    std::string error;
    if (!TakeGameOptions(args, boot, error)) {
        std::fprintf(stderr, "brimlo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const auto options = engine::SdlAppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "brimlo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    try {
        engine::SdlApp window(*options);
        if (!window.Open()) return 1;
        game::App app(std::move(boot));
        engine::GameObject* keys = engine::GameObject::Create("TesterKeys");
        engine::DontDestroyOnLoad(keys);
        keys->AddComponent<brimlo::TesterKeys>();
        return window.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brimlo: %s\n", e.what());
    }
    return 1;
}
