/*
 * Records the window's input, together with the starting conditions a replay needs to repeat it.
 * The constructor pins the seed and clock in the boot options, Start attaches an input listener
 * and an end-of-frame digest to one recorder, and Finish detaches the listener and writes the end
 * state. The constructor has to run before the game takes those options.
 */
#include "WindowRecording.h"

#include "SessionReplay.h"

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "game/app/App.h"
#include "game/replay/ReplayInput.h"

#include <random>

namespace brimlo {
namespace {

// Input that ReplayEventOf has no event for is dropped; the rest is stamped with the current frame
// number.
void Heard(const engine::Input::Fed& fed, void* recorder) {
    if (std::optional<game::ReplayEvent> e = game::ReplayEventOf(fed))
        static_cast<game::ReplayRecorder*>(recorder)->Add(engine::Time::frameCount(), std::move(*e));
}

}  // namespace

bool WindowRecording::TakeArgument(std::vector<std::string>& args, const char* name,
                                   std::optional<std::filesystem::path>& file, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = std::string(name) + " needs a file";
            return false;
        }
        file = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // Steps back because the erase moved the next argument into this place. At i = 0 the
        // unsigned value wraps and ++i brings it back to 0. A repeated option is therefore taken
        // too, and the last file wins.
        --i;
    }
    return true;
}

WindowRecording::WindowRecording(std::filesystem::path file, game::BootOptions& boot) : file_(std::move(file)) {
    if (!boot.seed) boot.seed = std::random_device{}();
    // The remote configuration's answer lands on the frame a headless replay hands it off at.
    boot.steadyHandOffs = true;
    // Its timestamps count from now on the game's clock, as its replay's do.
    if (!boot.wallClockStartMs) boot.wallClockStartMs = engine::WallClock::SystemNowMs();
    // Copied after the gaps are filled, so Start can dereference the seed and start time.
    boot_ = boot;
    if (!boot.dataDir.empty()) store_ = ReadStoreFile(boot.dataDir / game::App::STORE_FILE);
}

WindowRecording::~WindowRecording() {
    // The listener holds a raw pointer to the recorder and the system captures this, so both go
    // before the members do.
    engine::Input::SetFedListener(nullptr, nullptr);
    system_.Remove();
}

void WindowRecording::Start() {
    RecordingStart start;
    start.seed = *boot_.seed;
    start.contentRoot = boot_.contentRoot.empty() ? std::filesystem::path(BRIMLO_SOURCE_DIR) / "content" : boot_.contentRoot;
    start.firstScene = boot_.firstScene;
    start.offline = boot_.offline;
    start.remoteFile = boot_.remoteFile;
    start.adsFile = boot_.adsFile;
    start.frameTime = kFrameSeconds;
    start.store = store_;
    start.startMs = *boot_.wallClockStartMs;
    recorder_ = std::make_unique<game::ReplayRecorder>(RecordingHeader(start), file_);
    engine::Input::SetFedListener(&Heard, recorder_.get());
    system_ = engine::PlayerLoop::AddSystem(engine::LoopPhase::EndOfFrame, 1000, [this] {
        const std::int64_t frame = engine::Time::frameCount();
        if (recorder_->DigestDue(frame)) recorder_->Digest(frame, StateDigest());
    });
}

bool WindowRecording::Finish(std::string& error) {
    engine::Input::SetFedListener(nullptr, nullptr);
    if (!recorder_) {
        error = "the recording never started";
        return false;
    }
    return recorder_->Finish(engine::Time::frameCount(), StateDigest(), error);
}

}  // namespace brimlo
