#pragma once
// What the composition root needs to boot the game: where content and data live, the random
// seed, which service implementations to use, and the first scene.
#include "game/core/Services.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Which implementations the root picks for the services not given in BootOptions::services.
enum class ServiceProfile {
    Desktop,  // the window: stand-ins that report to the console
    Test,     // tests and the headless driver: recording stand-ins
};

struct BootOptions {
    // The content folder; empty: the one the build was made from.
    std::filesystem::path contentRoot;
    // The folder of the preference store and of every other file the game writes; created when
    // missing. Empty, or a folder where no store can be made: progress is kept in memory.
    std::filesystem::path dataDir;
    // Seeds every random source; none: a fresh seed each run.
    std::optional<std::uint32_t> seed;
    ServiceProfile profile = ServiceProfile::Desktop;
    // The file standing for the remote-configuration server (key -> value); none: the server
    // holds no values. A missing or malformed file is reported when fetched; defaults stay.
    std::optional<std::filesystem::path> remoteFile;
    // The device reports no internet access, so the remote service never connects (and no ad loads).
    bool offline = false;
    // How the simulated ad network behaves (fill, load time, error codes, seed); none: the
    // defaults, every ad filling in half a second. A missing or malformed file, or a bad value in
    // it, is named in a console line and the defaults stay.
    std::optional<std::filesystem::path> adsFile;
    // Implementations given here are used instead of the profile's.
    Services services;
    // The loading scene asks for consent once, starts the ads and moves on to "Lobby".
    std::string firstScene = "Loading";
    // A session recorded or replayed: each frame waits for the remote configuration's worker
    // before the main-thread hand-off, so a fetch's answer reaches the game at the first frame
    // after it was asked for, however fast the worker (or the build) is.
    bool steadyHandOffs = false;
    // A session recorded or replayed: the wall clock (analytics rows, the remote configuration's
    // fetch time) reads this start (ms since the epoch) plus the game's unscaled time since the
    // boot; none: the system clock.
    std::optional<std::int64_t> wallClockStartMs;
};

}  // namespace game
