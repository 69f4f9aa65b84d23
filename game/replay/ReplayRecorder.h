#pragma once
// Records a session as it is played: each input with the frame it enters before, the
// state digests taken every so many frames, and the end; written whole when it stops.
#include "game/replay/ReplayFile.h"

#include <filesystem>
#include <string>

namespace game {

class ReplayRecorder {
public:
    ReplayRecorder(ReplayHeader header, std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    const ReplayHeader& header() const { return replay_.header; }
    // An input entering before the frame after `frame` frames have run.
    void Add(std::int64_t frame, ReplayEvent event);
    // Whether the frame that has just run is one whose state the recording keeps.
    bool DigestDue(std::int64_t frame) const { return frame % replay_.header.digestEvery == 0; }
    void Digest(std::int64_t frame, nlohmann::ordered_json state);
    std::size_t events() const { return events_; }
    // Seals the replay at `frame` with the state then and writes it (whole or not at all).
    bool Finish(std::int64_t frame, nlohmann::ordered_json state, std::string& error);

private:
    std::filesystem::path file_;
    Replay replay_;
    std::size_t events_ = 0;
};

}  // namespace game
