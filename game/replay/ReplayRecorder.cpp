/*
 * Builds the whole replay in memory through Add and Digest; Finish sets the end and is the one
 * step that writes the file.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/core/AtomicFile.h"

namespace game {

ReplayRecorder::ReplayRecorder(ReplayHeader header, std::filesystem::path file) : file_(std::move(file)) {
    replay_.header = std::move(header);
}

void ReplayRecorder::Add(std::int64_t frame, ReplayEvent event) {
    // Compares with the last entry alone, so frames must not go backwards: adds at 5, 5 and 7 give
    // two entries, the first with two events.
    if (replay_.frames.empty() || replay_.frames.back().frame != frame) replay_.frames.push_back({frame, {}, {}});
    replay_.frames.back().events.push_back(std::move(event));
    ++events_;
}

void ReplayRecorder::Digest(std::int64_t frame, nlohmann::ordered_json state) {
    replay_.digests.push_back({frame, std::move(state)});
}

bool ReplayRecorder::Finish(std::int64_t frame, nlohmann::ordered_json state, std::string& error) {
    replay_.endFrame = frame;
    replay_.endState = std::move(state);
    return engine::WriteFileAtomically(file_, ReplayFile::Serialize(replay_), error);
}

}  // namespace game
