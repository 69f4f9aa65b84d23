/*
 * Plays a recorded session back through the window and checks where it ends. Load vets the file,
 * Prepare turns its header into boot and window options, BeforeFrame feeds the recorded events and
 * Compare judges the final state. They run in that order, with Prepare before the window and game
 * are built from those options.
 */
#include "WindowReplay.h"

#include "SessionReplay.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/app/App.h"
#include "game/replay/ReplayInput.h"

#include <ostream>

namespace brimlo {

std::optional<WindowReplay> WindowReplay::Load(const std::filesystem::path& file, const std::filesystem::path& content,
                                               std::string& error) {
    std::optional<game::Replay> replay = game::ReplayFile::Load(file, error);
    if (!replay) return std::nullopt;
    const std::string fingerprint = game::ContentFingerprint(content);
    if (fingerprint != replay->header.content) {
        error = file.string() + ": line 1: field 'content': recorded against content " + replay->header.content +
                ", this content (" + content.string() + ") is " + fingerprint + "; the levels may differ";
        return std::nullopt;
    }
    // The whole recording is searched up front, so a command late in the session refuses it before
    // the window opens.
    for (std::size_t i = 0; i < replay->frames.size(); ++i)
        for (const game::ReplayEvent& e : replay->frames[i].events)
            if (e.kind == game::ReplayEvent::Kind::Command) {
                error = file.string() + ": frame " + std::to_string(replay->frames[i].frame) + ": the driver command '" +
                        e.command + "' plays only headless (brimlo-sim --replay)";
                return std::nullopt;
            }
    return WindowReplay(std::move(*replay));
}

bool WindowReplay::Prepare(game::BootOptions& boot, engine::SdlAppOptions& window, std::string& error) {
    const game::ReplayHeader& h = replay_.header;
    data_ = std::make_unique<TempFolder>("brimlo-replay-");
    if (data_->path().empty()) {
        error = "no data folder for the replay: " + data_->error();
        return false;
    }
    boot.dataDir = data_->path();
    boot.seed = h.seed;
    boot.firstScene = h.firstScene;
    boot.offline = h.offline;
    // Files named on the command line are dropped; the options are set again below only if the
    // recording carries that text.
    boot.remoteFile.reset();
    boot.adsFile.reset();
    boot.steadyHandOffs = true;
    boot.wallClockStartMs = h.startMs;
    if (!h.store.empty()) WriteStoreFile(boot.dataDir / game::App::STORE_FILE, h.store);
    // Writes a recorded text into the data folder and points the option at it. No text counts as
    // success and leaves the option empty.
    auto side = [&](const std::optional<std::string>& text, const char* name, std::optional<std::filesystem::path>& to) {
        if (!text) return true;
        to = boot.dataDir / name;
        return engine::WriteFileAtomically(*to, *text, error);
    };
    if (!side(h.remote, "replay-remote.json", boot.remoteFile) || !side(h.ads, "replay-ads.json", boot.adsFile)) return false;
    window.size = glm::ivec2(h.screenWidth, h.screenHeight);
    window.fixedFrameSeconds = h.frameTime;
    return true;
}

bool WindowReplay::BeforeFrame() {
    // While paused, a step request lets one call through and is then used up.
    if (paused_ && !step_) return false;
    step_ = false;
    const std::int64_t frame = engine::Time::frameCount();
    // next_ moves on only at an exact frame match, so entries must be in rising frame order.
    if (next_ < replay_.frames.size() && replay_.frames[next_].frame == frame) {
        // Commands are refused at load.
        for (const game::ReplayEvent& e : replay_.frames[next_].events) game::FeedReplayEvent(e);
        ++next_;
    }
    // With endFrame 120, frames up to 119 return true; at 120 its events are still fed, then the
    // replay finishes.
    if (frame >= replay_.endFrame) {
        finished_ = true;
        return false;
    }
    return true;
}

bool WindowReplay::Compare(std::ostream& out) const {
    const nlohmann::ordered_json now = StateDigest();
    // A session closed early has no end state to compare, so it counts as no mismatch.
    if (!finished_) {
        out << "replay: stopped at frame " << engine::Time::frameCount() << " of " << replay_.endFrame << "\n";
        return true;
    }
    if (now == replay_.endState) {
        out << "replay: frame " << replay_.endFrame << " (the end): the same state as recorded\n";
        return true;
    }
    out << "replay: frame " << replay_.endFrame << " (the end): the state differs from the recording\n";
    SideBySide(replay_.endState, now, "", out);
    return false;
}

}  // namespace brimlo
