#pragma once
// The headless driver: boots the game through the composition root, runs it at a fixed frame
// time, and answers each command line with exactly one JSON line, whatever the bytes it gets.
#include "game/replay/ReplayRecorder.h"
#include "SimOptions.h"
#include "TempFolder.h"

#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "game/app/App.h"
#include "game/app/PlayDriver.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimlo {

class SimDriver {
public:
    explicit SimDriver(SimOptions options);
    ~SimDriver();
    SimDriver(const SimDriver&) = delete;
    SimDriver& operator=(const SimDriver&) = delete;

    // The answer to one command line, one JSON line without its line end; none for a blank
    // line or a comment ('#' first). Never throws.
    std::optional<std::string> Answer(std::string_view line);
    // The answer to a line the reader refused as longer than the limit.
    std::string RefuseLongLine() const;
    // Reads lines until the input ends or `quit`, writing and flushing one answer per command.
    void Run(std::istream& in, std::ostream& out);
    // Walks the app states as the buttons would, printing each command, its answer and its
    // console lines.
    void Tour(std::ostream& out);
    bool quitting() const { return quit_; }

    // For the command handlers.
    const SimOptions& options() const { return options_; }
    game::App& app() { return *app_; }
    engine::HeadlessDriver& loop() { return *loop_; }
    // The finger on the joystick: aims, releases, throws.
    game::PlayDriver& finger() { return *finger_; }
    // Runs frames; more than options().maxFrames is refused.
    void RunFrames(std::int64_t frames);
    // Console lines since the last call ("error: " before error lines) and how many were dropped
    // for want of room.
    std::vector<std::string> TakeLog(std::size_t& dropped);
    void Quit() { quit_ = true; }

    // Recording: starts one into `file` (only before the first frame: a replay plays from the
    // boot); stops it and writes the file. Both refuse with SimError.
    void StartRecording(const std::filesystem::path& file);
    // The file written, and the events recorded.
    std::pair<std::filesystem::path, std::size_t> StopRecording();
    bool recording() const { return recorder_ != nullptr; }
    // The state a replay compares: scene, app and play states, level, map, roll, panels,
    // balances, the ad on screen and the store's contents.
    nlohmann::ordered_json Digest();
    // Plays a recorded session from its first frame, printing the digests (or, verifying,
    // comparing them and stopping at the first that differs); the exit code: 0, or 1 on a
    // difference.
    int Replay(const game::Replay& replay, bool verify, std::ostream& out);

    // One JSON line; invalid UTF-8 in any string is replaced, so the line is always valid JSON.
    static std::string Dump(const nlohmann::ordered_json& answer);
    static std::string Refusal(std::string_view error);

private:
    SimOptions options_;
    std::unique_ptr<TempFolder> temp_;
    std::deque<std::string> log_;
    std::size_t logBytes_ = 0;  // what log_ holds, by the measure of SimOptions::maxLogBytes
    std::size_t dropped_ = 0;
    int sink_ = 0;
    std::unique_ptr<game::App> app_;
    std::unique_ptr<engine::HeadlessDriver> loop_;
    std::unique_ptr<game::PlayDriver> finger_;
    bool quit_ = false;

    void OnFrameEnd();
    // Whether the replay's digest at `frame` matches (printing it, or both sides when not).
    bool CheckDigest(std::int64_t frame, const nlohmann::ordered_json& recorded, const nlohmann::ordered_json& now);
    static void OnFed(const engine::Input::Fed& event, void* self);

    std::vector<game::ReplayStoreEntry> bootStore_;  // the store before the boot
    std::unique_ptr<game::ReplayRecorder> recorder_;
    engine::SystemHandle frameEndSystem_;
    struct Playing {
        const game::Replay* replay = nullptr;
        bool verify = false;
        std::ostream* out = nullptr;
        std::size_t nextDigest = 0;
        bool failed = false;
    } playing_;
};

}  // namespace brimlo
