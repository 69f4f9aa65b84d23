// The windowed game: opens the window, boots Brimlo through the composition root and runs it.
#include "PageState.h"
#include "TesterKeys.h"
#include "WindowRecording.h"
#include "WindowReplay.h"

#include "engine/backend/host/Host.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/ArgReader.h"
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
    "usage: brimlo [--size WxH] [--data DIR] [--content DIR] [--remote FILE] [--offline] [--ads FILE]\n"
    "              [--screenshot PATH [--frames N]] [--record FILE | --replay FILE] [--help]\n"
    "  --size WxH       the window's size in points (default: as tall as the display's usable area allows,\n"
    "                   at a phone's 9:19.5 portrait shape, centred); the window can be resized\n"
    "  --data DIR       where progress and every other file are kept (default $BRIMLO_DATA, else\n"
    "                   $XDG_DATA_HOME/brimlo, else ~/.local/share/brimlo)\n"
    "  --content DIR    the content folder (default the one the game was built from)\n"
    "  --remote FILE    the file standing for the remote-configuration server (key -> value)\n"
    "  --offline        the device reports no internet access\n"
    "  --ads FILE       how the simulated ad network behaves (fill, load time, error codes, seed)\n"
    "  --screenshot PATH  writes the window's frame as a PNG after N frames (--frames, default 1), then quits\n"
    "  --record FILE    records the session (at a fixed frame time) for `brimlo-sim --replay FILE`\n"
    "  --replay FILE    plays a session recorded in the window at its speed (space pauses, right arrow\n"
    "                   steps a frame), then compares the end with the recorded one\n"
    "  --help           this text\n"
    "Playing: press anywhere but on a button and drag to aim, release to throw.\n"
    "Keys: R retry the level, N the next level (before a win: a skip), P the previous level,\n"
    "      E the level-editing scene.\n";

// Takes the game's own options out of the arguments and leaves the window's.
bool TakeGameOptions(std::vector<std::string>& args, game::BootOptions& boot, std::string& error) {
    // Arguments the game does not know are kept in their order for the window's parser. args is
    // replaced only after a full pass, so an invalid option returns before that.
    std::vector<std::string> rest;
    for (engine::ArgReader r(args); !r.Done(); r.Next()) {
        switch (game::ReadBootArgument(r.Args(), r.Position(), boot, error)) {
        case game::BootArgument::Taken: break;
        case game::BootArgument::Other: rest.push_back(r.Current()); break;
        case game::BootArgument::Invalid: return false;
        }
    }
    args = std::move(rest);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before any parsing, so it is shown even when another argument is wrong.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    game::BootOptions boot;
    // Set before the arguments are read, so that an option can still override it.
    boot.dataDir = game::App::DefaultDataDir();
    boot.profile = game::ServiceProfile::Desktop;
    std::string error;
    std::optional<std::filesystem::path> recordFile, replayFile;
    // Each step removes what it understands from args, so the order matters: the two replay
    // options first, then the game's, and the window's are left. The last clause assigns the
    // message inside the condition; as that text is not empty, the clause is true exactly when
    // both files were given.
    if (!brimlo::WindowRecording::TakeArgument(args, "--record", recordFile, error) ||
        !brimlo::WindowRecording::TakeArgument(args, "--replay", replayFile, error) || !TakeGameOptions(args, boot, error) ||
        (recordFile && replayFile && !(error = "--record and --replay cannot be used together").empty())) {
        std::fprintf(stderr, "brimlo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Whatever is still in args by now has to be a window option. Refused arguments exit with 2,
    // as a refused replay does, while failures while opening or running exit with 1.
    auto options = engine::SdlAppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "brimlo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    try {
        // Declared before the window and the game, so it is destroyed after them: the window keeps
        // a pointer to it as its frame feed, and the game's data folder belongs to it.
        std::optional<brimlo::WindowReplay> replay;
        if (replayFile) {
            // The same fallback as the recorder's content root, so both sides fingerprint the same
            // folder by default.
            const std::filesystem::path content =
                boot.contentRoot.empty() ? std::filesystem::path(BRIMLO_SOURCE_DIR) / "content" : boot.contentRoot;
            replay = brimlo::WindowReplay::Load(*replayFile, content, error);
            // Prepare changes both boot and the window options, so it must come before the window
            // is built from the one and the game from the other.
            if (!replay || !replay->Prepare(boot, *options, error)) {
                std::fprintf(stderr, "brimlo: replay refused: %s\n", error.c_str());
                return 2;
            }
        }
        std::unique_ptr<brimlo::WindowRecording> recording;
        if (recordFile) {
            // The constructor fills in a missing seed and start time in boot itself, so the game
            // started below runs on the very values that are recorded.
            recording = std::make_unique<brimlo::WindowRecording>(*recordFile, boot);
            options->fixedFrameSeconds = brimlo::WindowRecording::kFrameSeconds;
        }
        // On the heap: in a browser Run returns at once and the page keeps running the frames, so
        // the window and the game outlive this function's stack.
        auto window = std::make_unique<engine::SdlApp>(*options);
        if (!window->Open()) return 1;
        engine::Host::Start();
        engine::Host::SetStateQuery(brimlo::PageState);
        // boot is moved from here and must not be read afterwards; the recording works from its
        // own copy.
        auto app = std::make_unique<game::App>(std::move(boot));
        engine::GameObject* keys = engine::GameObject::Create("TesterKeys");
        // The E key loads another scene, and the keys must still work after that.
        engine::DontDestroyOnLoad(keys);
        keys->AddComponent<brimlo::TesterKeys>();
        if (recording) recording->Start();
        if (replay) window->SetFrameFeed(&*replay);
        const int code = window->Run();
        // A differing end state turns the exit code into 1; otherwise the window's own code is
        // passed on.
        if (replay) return replay->Compare(std::cout) ? code : 1;
        // Called after Run, so the frame count it stores is the session's last. A failed write
        // exits with 1 even if the window closed normally.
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
