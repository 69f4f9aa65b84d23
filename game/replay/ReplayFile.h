#pragma once
// A recorded session as JSON lines: a header (what the session started from), one line per frame
// that had input, the state digests the recorder took, and an end line that seals the file.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct ReplayStoreEntry {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
};

struct ReplayHeader {
    static constexpr int kFormat = 1;
    int format = kFormat;
    std::string game;     // the game version that recorded it
    std::string content;  // the content fingerprint (ContentFingerprint)
    std::uint32_t seed = 0;
    int screenWidth = 1080, screenHeight = 1920;
    int safeTop = 0, safeBottom = 0;  // rows a notch and a home bar keep from the UI
    // "fixed": every frame lasts frameTime; "recorded": each frame line's "dt" (the window).
    std::string frameTimes = "fixed";
    double frameTime = 1.0 / 60.0;
    std::string firstScene = "Loading";
    bool offline = false;
    std::optional<std::string> remote;  // the remote-configuration server's file, as text
    std::optional<std::string> ads;     // the ad network's settings file, as text
    std::int64_t digestEvery = 600;
    // The wall clock as the recording began (ms since the epoch): while it plays, the game's
    // timestamps read this plus its unscaled time since the boot. Files without it read 0.
    std::int64_t startMs = 0;
    std::vector<ReplayStoreEntry> store;  // the store's contents as the session began
};

// One input: the pointer (screen pixels, origin bottom left), a key, the window's pause/resume or
// focus, or a driver command that acts on the game directly (a button pressed by name, an ad
// outcome, pause, a level operation).
struct ReplayEvent {
    enum class Kind { Down, Move, Up, Key, Command, Pause, Focus };
    Kind kind = Kind::Command;
    float x = 0.0f, y = 0.0f;
    char key = 0;
    std::string command;
    bool on = false;  // Pause: paused (1) or resumed (0); Focus: focused (1) or lost (0)
};

// The events that enter before the frame after `frame` frames have run.
struct ReplayFrame {
    std::int64_t frame = 0;
    std::vector<ReplayEvent> events;
    std::optional<double> delta;  // the frame's time as played, when frames were recorded
};

struct ReplayDigest {
    std::int64_t frame = 0;
    nlohmann::ordered_json state;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;  // increasing frame numbers
    std::vector<ReplayDigest> digests;
    std::int64_t endFrame = 0;
    nlohmann::ordered_json endState;
};

// The commands a replay may carry: those that change the game without running frames.
bool IsReplayCommand(std::string_view name);

class ReplayFile {
public:
    // The file's text; the end line's check covers every line before it.
    static std::string Serialize(const Replay& replay);
    // The replay, or none with `error` naming the line and what is wrong with it. Refuses an
    // unknown format, a truncated or edited file, and events out of range.
    static std::optional<Replay> Parse(std::string_view text, std::string& error);
    static std::optional<Replay> Load(const std::filesystem::path& path, std::string& error);
    static std::string LineCheck(std::string_view lines);
};

// A fingerprint of every file of a content folder: paths and bytes.
std::string ContentFingerprint(const std::filesystem::path& root);
// The version of this build of the game.
const char* GameVersion();

}  // namespace game
