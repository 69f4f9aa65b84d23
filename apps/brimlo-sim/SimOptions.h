#pragma once
// The driver's options and bounds, read from its command line.
#include <cstddef>
#include <cstdint>
#include "game/replay/ReplayFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brimlo {

struct SimOptions {
    // The preference store and every other file; empty: a fresh temporary folder, removed at exit.
    std::filesystem::path dataDir;
    // The content folder; empty: the one the build was made from.
    std::filesystem::path contentDir;
    std::optional<std::uint32_t> seed;
    // The file standing for the remote-configuration server; none: the server holds no values.
    std::optional<std::filesystem::path> remoteFile;
    // The device reports no internet access.
    bool offline = false;
    // How the simulated ad network behaves; none: its defaults.
    std::optional<std::filesystem::path> adsFile;
    // The scene the game starts in: the loading scene, or another for tools and tests that skip it.
    std::string firstScene = "Loading";
    double frameTime = 1.0 / 60.0;
    // The screen the game lays its UI out on and screenshots are taken of, in pixels.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Rows at the screen's top and bottom that a notch and a home bar keep from the UI.
    int safeTop = 0;
    int safeBottom = 0;
    // Records the session into this file (written when the driver ends or `record stop`).
    std::optional<std::filesystem::path> recordFile;
    // Plays this recorded session instead of reading commands; `verify` compares its digests.
    std::optional<std::filesystem::path> replayFile;
    bool verify = false;
    // A replay boots from what its header says: these are written into the data folder first.
    std::vector<game::ReplayStoreEntry> startStore;
    std::optional<std::string> remoteText, adsText;
    // A session recorded or replayed stamps its times from here (BootOptions::wallClockStartMs);
    // a recording without one starts at the system clock's now.
    std::optional<std::int64_t> wallClockStartMs;
    // Frames between two state digests a recording writes and a replay prints.
    std::int64_t digestEvery = 600;
    bool tour = false;
    bool help = false;

    // Bounds that keep every command short and the driver's memory small.
    std::int64_t maxFrames = 1'000'000;  // frames per `frames` or `wait`
    double maxWaitSeconds = 3600.0;      // game time per `wait`
    std::size_t maxLineBytes = 4096;     // longer command lines are refused
    std::size_t maxLogLines = 10'000;    // console lines kept between two `log` commands
    std::size_t maxLogBytes = 256 * 1024;  // and their text at most, so a long session stays flat

    static constexpr double kMinFrameTime = 0.001;
    static constexpr double kMaxFrameTime = 1.0;

    static constexpr int kMinScreen = 64;
    static constexpr int kMaxScreen = 4096;  // `--screen` and the `screen` command alike

    // "--data DIR --content DIR --seed N --frame-time S --remote FILE --offline --ads FILE
    // --first-scene NAME --screen WxH --record FILE --replay FILE --verify --digest-every N --tour --help";
    // none with `error` set.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace brimlo
