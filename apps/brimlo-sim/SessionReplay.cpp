/*
 * Records a driver session from its boot and plays such a recording back, comparing the game's
 * state on the way. Recording puts the starting conditions into a header, then takes each
 * replayable input from the input listener and a digest at the end of frames where one is due.
 * Playback refuses differing content, boots a driver from the header, and feeds each input at the
 * frame count it was recorded at. Both directions build digests with the same function. During
 * playback playing_ links the loop in Replay with the checks in OnFrameEnd, which stop it by
 * setting failed.
 */
#include "SessionReplay.h"

#include "SimArgs.h"
#include "SimCommand.h"
#include "SimDriver.h"

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "game/replay/ReplayInput.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace brimlo {
namespace {

using json = nlohmann::ordered_json;

// No file given and a file that cannot be opened both give none, while an empty file gives an
// empty string. Binary mode keeps the line ends as they are.
std::optional<std::string> ReadText(const std::optional<std::filesystem::path>& file) {
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Every field of `a` and `b` that differs, one line each: recorded | replayed.
void SideBySide(const json& a, const json& b, const std::string& path, std::ostream& out) {
    // Descends only while both sides are objects, building dotted paths such as "roll.position".
    // Arrays are compared and printed whole.
    if (a.is_object() && b.is_object()) {
        for (const auto& [key, value] : a.items())
            SideBySide(value, b.contains(key) ? b[key] : json(), path.empty() ? key : path + "." + key, out);
        // The first pass covered the keys of a, so this one takes only those that b has alone;
        // otherwise shared fields would be printed twice.
        for (const auto& [key, value] : b.items())
            if (!a.contains(key)) SideBySide(json(), value, path.empty() ? key : path + "." + key, out);
        return;
    }
    // A key missing on one side arrives as null, so if the other side holds null too, no line is
    // printed.
    if (a != b) out << "  " << path << ": recorded " << SimDriver::Dump(a) << " | replayed " << SimDriver::Dump(b) << "\n";
}

// Recording and playback both find the content through this function, so their fingerprints are
// taken by the same rule.
std::filesystem::path ContentRootOf(const SimOptions& options) {
    return options.contentDir.empty() ? std::filesystem::path(BRIMLO_SOURCE_DIR) / "content" : options.contentDir;
}

game::ReplayHeader RecordingHeader(const RecordingStart& start) {
    game::ReplayHeader h;
    h.game = game::GameVersion();
    h.content = game::ContentFingerprint(start.contentRoot);
    h.seed = start.seed;
    const glm::vec2 screen = engine::Input::screenSize();
    h.screenWidth = static_cast<int>(screen.x);
    h.screenHeight = static_cast<int>(screen.y);
    const engine::Rect safe = engine::Screen::safeArea();
    // Turns the safe area, measured from the bottom edge, back into insets: on a screen 800 high,
    // a max.y of 760 and a min.y of 20 give 40 at the top and 20 at the bottom.
    h.safeTop = static_cast<int>(screen.y - safe.max.y);
    h.safeBottom = static_cast<int>(safe.min.y);
    h.frameTimes = "fixed";
    h.frameTime = start.frameTime;
    h.firstScene = start.firstScene;
    h.offline = start.offline;
    // The text of the two files goes into the header, not their paths, so a replay does not depend
    // on the files still being there or unchanged.
    h.remote = ReadText(start.remoteFile);
    h.ads = ReadText(start.adsFile);
    h.digestEvery = start.digestEvery;
    h.startMs = start.startMs;
    h.store = start.store;
    return h;
}

std::vector<game::ReplayStoreEntry> ReadStoreFile(const std::filesystem::path& file) {
    std::vector<game::ReplayStoreEntry> entries;
    std::error_code ec;
    // With the error code given, a missing or unreadable path does not throw; it counts as a store
    // with no entries.
    if (!std::filesystem::is_regular_file(file, ec)) return entries;
    engine::PreferenceStore store(file, std::chrono::milliseconds(0));
    for (auto& [key, value] : store.Entries()) entries.push_back({key, value});
    return entries;
}

void WriteStoreFile(const std::filesystem::path& file, const std::vector<game::ReplayStoreEntry>& entries) {
    engine::PreferenceStore store(file);
    // Declared after the store, so it is destroyed first, while the store it refers to still
    // exists.
    engine::PreferenceStore::Batch batch(store);
    for (const game::ReplayStoreEntry& e : entries)
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The setter is chosen by the exact type held, which keeps an integer and a float
                // of equal value apart. Anything else is taken as a string.
                if constexpr (std::is_same_v<T, std::int32_t>)
                    store.SetInt(e.key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(e.key, v);
                else
                    store.SetString(e.key, v);
            },
            e.value);
}

json StateDigest() {
    json state = json::object();
    AddAppState(state);
    AddPlayState(state);
    AddEditState(state);
    json d = json::object();
    // Only the keys listed here are compared between recording and replay; whatever else the three
    // calls add stays out. A listed key that none of them set becomes null, so the set of fields
    // does not vary.
    for (const char* key : {"scene", "app", "appPrevious", "play", "playPrevious", "level", "map", "roll", "panels",
                            "balances", "ad", "edit"})
        d[key] = state[key];
    json store = json::object();
    // The capture "&key = key" makes an ordinary reference, because C++17 does not let a lambda
    // capture a structured binding by name.
    for (const auto& [key, value] : engine::PreferenceStore::Default().Entries())
        std::visit([&, &key = key](const auto& v) { store[key] = v; }, value);
    d["store"] = std::move(store);
    return d;
}

void SimDriver::StartRecording(const std::filesystem::path& file) {
    if (recorder_) throw SimError(fmt::format("record: already recording into {}", Quote(recorder_->file().string())));
    if (engine::Time::frameCount() != 0)
        throw SimError(fmt::format("record: a replay plays from the boot; start recording before the first frame "
                                   "(--record FILE, or `record start` first), not at frame {}",
                                   engine::Time::frameCount()));
    RecordingStart start;
    // The seed must have been settled by now, as it is read without a test.
    start.seed = *options_.seed;
    start.contentRoot = ContentRootOf(options_);
    start.firstScene = options_.firstScene;
    start.offline = options_.offline;
    start.remoteFile = options_.remoteFile;
    start.adsFile = options_.adsFile;
    start.frameTime = loop_->frameSeconds();
    start.digestEvery = options_.digestEvery;
    // The entries the session booted with, not the present ones, because the replay starts from
    // its boot.
    start.store = bootStore_;
    // `record start` on a session booted on the system clock: its timestamps count from here on.
    if (!engine::WallClock::GameTimeStart()) engine::WallClock::FollowGameTime(engine::WallClock::SystemNowMs());
    start.startMs = *engine::WallClock::GameTimeStart();
    recorder_ = std::make_unique<game::ReplayRecorder>(RecordingHeader(start), file);
    // Set last, once the recorder exists. The listener keeps a plain pointer to this driver, which
    // must stay in place until StopRecording removes it.
    engine::Input::SetFedListener(&SimDriver::OnFed, this);
}

std::pair<std::filesystem::path, std::size_t> SimDriver::StopRecording() {
    if (!recorder_) throw SimError("record: no recording is running");
    engine::Input::SetFedListener(nullptr, nullptr);
    // The listener is off and recorder_ is emptied before the write, so a failed write still
    // leaves the driver not recording.
    std::unique_ptr<game::ReplayRecorder> recorder = std::move(recorder_);
    std::string error;
    // The digest taken here is the end state that Replay compares once it reaches the same frame.
    if (!recorder->Finish(engine::Time::frameCount(), Digest(), error))
        throw SimError(fmt::format("record: the replay could not be written: {}", error));
    return {recorder->file(), recorder->events()};
}

void SimDriver::OnFed(const engine::Input::Fed& fed, void* self) {
    auto& sim = *static_cast<SimDriver*>(self);
    if (!sim.recorder_) return;
    // Input with no replay form is left out. The frame count is the number of frames already run,
    // so the event belongs before the next one, which is where Replay feeds it.
    if (std::optional<game::ReplayEvent> e = game::ReplayEventOf(fed))
        sim.recorder_->Add(engine::Time::frameCount(), std::move(*e));
}

json SimDriver::Digest() {
    // After a failed boot the error alone is the digest, so such a session can still be compared
    // without asking the game for its state.
    if (app_ && !app_->bootError().empty()) return json{{"error", app_->bootError()}};
    return StateDigest();
}

void SimDriver::OnFrameEnd() {
    const std::int64_t frame = engine::Time::frameCount();
    if (recorder_ && recorder_->DigestDue(frame)) recorder_->Digest(frame, Digest());
    // After the first mismatch nothing more is checked, so one replay reports one failing frame.
    if (!playing_.replay || playing_.failed) return;
    const game::Replay& r = *playing_.replay;
    if (frame % r.header.digestEvery != 0) return;
    const std::vector<game::ReplayDigest>& recorded = r.digests;
    // Passes over recorded digests that fall between two checks. With digestEvery 60, an entry for
    // frame 90 is noticed at frame 120: it fails a verifying replay and is skipped by the others.
    while (playing_.nextDigest < recorded.size() && recorded[playing_.nextDigest].frame < frame) {
        if (playing_.verify) {
            *playing_.out << SimDriver::Dump(json{{"ok", false},
                                                  {"error", fmt::format("frame {}: the recording has a digest here "
                                                                        "that the replay never took",
                                                                        recorded[playing_.nextDigest].frame)}})
                          << "\n";
            playing_.failed = true;
            return;
        }
        ++playing_.nextDigest;
    }
    const json now = Digest();
    // Without a recorded digest for this frame CheckDigest is given null, which it takes to mean
    // that the recording has none.
    const bool have = playing_.nextDigest < recorded.size() && recorded[playing_.nextDigest].frame == frame;
    if (!CheckDigest(frame, have ? recorded[playing_.nextDigest].state : json(), now)) playing_.failed = true;
    if (have) ++playing_.nextDigest;
}

bool SimDriver::CheckDigest(std::int64_t frame, const json& recorded, const json& now) {
    std::ostream& out = *playing_.out;
    // Without verify there is nothing to fail: the digest is printed and the replay goes on.
    if (!playing_.verify) {
        out << Dump(json{{"f", frame}, {"digest", now}}) << "\n";
        return true;
    }
    if (recorded.is_null()) {
        out << Dump(json{{"ok", false}, {"error", fmt::format("frame {}: the recording has no digest here", frame)}})
            << "\n";
        return false;
    }
    if (recorded == now) {
        out << Dump(json{{"f", frame}, {"same", true}}) << "\n";
        return true;
    }
    out << Dump(json{{"ok", false}, {"error", fmt::format("frame {}: the state differs from the recording", frame)},
                     {"recorded", recorded}, {"replayed", now}})
        << "\n";
    out << "frame " << frame << ", field: recorded | replayed\n";
    SideBySide(recorded, now, "", out);
    return false;
}

int SimDriver::Replay(const game::Replay& replay, bool verify, std::ostream& out) {
    // Holds pointers to the caller's replay and stream, so each return below goes through done,
    // which clears them.
    playing_ = {&replay, verify, &out, 0, false};
    const auto done = [&](int code) {
        playing_ = {};
        return code;
    };
    std::size_t next = 0;
    for (;;) {
        const std::int64_t frame = engine::Time::frameCount();
        // Relies on the entries being in ascending frame order: next moves on only at an exact
        // match, so an entry behind the count would hold up all later ones.
        if (next < replay.frames.size() && replay.frames[next].frame == frame) {
            for (const game::ReplayEvent& e : replay.frames[next].events) {
                // An event that is not fed as input is a driver command and is run as one.
                if (!game::FeedReplayEvent(e)) Answer(e.command);
            }
            ++next;
        }
        // Tested after the feeding, so input recorded at the end frame itself still takes effect
        // before the final comparison.
        if (frame >= replay.endFrame) break;
        // A recorded length is kept under the count reached after the frame: with 41 frames run,
        // the entry for 42 holds the length of the frame about to run. next is already past the
        // entry for 41. Without a recorded length the loop's fixed one is used.
        const double dt = next < replay.frames.size() && replay.frames[next].frame == frame + 1 &&
                                  replay.frames[next].delta
                              ? *replay.frames[next].delta
                              : loop_->frameSeconds();
        loop_->Frame(dt);
        // OnFrameEnd has already printed the difference, so only the exit code is left to give.
        if (playing_.failed) return done(1);
    }
    // The end is compared on its own, since it need not fall on a multiple of digestEvery.
    const json now = Digest();
    if (verify) {
        if (now != replay.endState) {
            out << Dump(json{{"ok", false},
                             {"error", fmt::format("frame {} (the end): the state differs from the recording", replay.endFrame)},
                             {"recorded", replay.endState},
                             {"replayed", now}})
                << "\n";
            out << "frame " << replay.endFrame << ", field: recorded | replayed\n";
            SideBySide(replay.endState, now, "", out);
            return done(1);
        }
        out << Dump(json{{"ok", true}, {"end", replay.endFrame}, {"same", true}, {"digests", replay.digests.size()}})
            << "\n";
    } else {
        out << Dump(json{{"ok", true}, {"end", replay.endFrame}, {"digest", now}}) << "\n";
    }
    return done(0);
}

SimOptions ReplayOptionsOf(const SimOptions& given, const game::ReplayHeader& h) {
    SimOptions o = given;
    o.seed = h.seed;
    o.frameTime = h.frameTime;
    o.screenWidth = h.screenWidth;
    o.screenHeight = h.screenHeight;
    o.safeTop = h.safeTop;
    o.safeBottom = h.safeBottom;
    o.firstScene = h.firstScene;
    o.offline = h.offline;
    // The recorded texts take the place of files given for this run; if the header has none, the
    // replay runs without them too.
    o.remoteFile.reset();
    o.adsFile.reset();
    o.remoteText = h.remote;
    o.adsText = h.ads;
    o.startStore = h.store;
    o.digestEvery = h.digestEvery;
    o.wallClockStartMs = h.startMs;
    return o;
}

int PlayReplayFile(const SimOptions& given, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<game::Replay> replay = game::ReplayFile::Load(*given.replayFile, error);
    if (!replay) {
        err << "brimlo-sim: replay refused: " << error << "\n";
        return 2;
    }
    const game::ReplayHeader& h = replay->header;
    const std::string content = game::ContentFingerprint(ContentRootOf(given));
    // Checked before a driver is built, since differing levels would make the later comparisons
    // meaningless. A refusal returns 2, while Replay returns 0 or 1.
    if (content != h.content) {
        err << "brimlo-sim: replay refused: " << given.replayFile->string() << ": line 1: field 'content': recorded "
            << "against content " << h.content << ", this content (" << ContentRootOf(given).string() << ") is "
            << content << "; the levels may differ\n";
        return 2;
    }
    SimOptions o = ReplayOptionsOf(given, h);
    // The replay starts from the store in the header, so the data folder given for this run is not
    // passed on.
    o.dataDir.clear();
    SimDriver driver(o);
    return driver.Replay(*replay, given.verify, out);
}

}  // namespace brimlo
