#pragma once
// `brimlo-sim --replay FILE [--verify]`: reads a recorded session, refuses one this build cannot
// play as it was played, and plays it headless from its header.
#include "SimOptions.h"

#include <nlohmann/json.hpp>

#include <iosfwd>

namespace brimlo {

// The state a replay compares: scene, app and play states, level, map, roll, panels, balances,
// the ad on screen, the level-editing scene and the store's contents.
nlohmann::ordered_json StateDigest();

// What a recording's header says of the session about to run.
struct RecordingStart {
    std::uint32_t seed = 0;
    std::filesystem::path contentRoot;
    std::string firstScene;
    bool offline = false;
    std::optional<std::filesystem::path> remoteFile, adsFile;
    double frameTime = 1.0 / 60.0;
    std::int64_t digestEvery = 600;
    std::int64_t startMs = 0;  // the wall clock the session's timestamps count from
    std::vector<game::ReplayStoreEntry> store;  // as it was before the boot
};
// The header, with the screen and safe area as they are now.
game::ReplayHeader RecordingHeader(const RecordingStart& start);
// The store file's contents, read before the boot (without waiting on a lock); none when absent.
std::vector<game::ReplayStoreEntry> ReadStoreFile(const std::filesystem::path& file);

// Writes entries into the store file before a replay boots on it.
void WriteStoreFile(const std::filesystem::path& file, const std::vector<game::ReplayStoreEntry>& entries);
// Every field of `recorded` and `replayed` that differs, one line each, side by side.
void SideBySide(const nlohmann::ordered_json& recorded, const nlohmann::ordered_json& replayed, const std::string& path,
                std::ostream& out);

// The content folder a session plays: the given one, or the one the build was made from.
std::filesystem::path ContentRootOf(const SimOptions& options);
// The options a replay of `header` boots with: `given` with what the header says of the session.
SimOptions ReplayOptionsOf(const SimOptions& given, const game::ReplayHeader& header);
// Plays options.replayFile; the exit code: 0 played (and matched), 1 a digest differed, 2 the
// replay was refused (one line on `err` saying which and where).
int PlayReplayFile(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace brimlo
