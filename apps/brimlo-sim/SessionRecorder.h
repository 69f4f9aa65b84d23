#pragma once
// Records a driver session as it is played: each input with the frame it enters before, the
// state digests taken every so many frames, and the end; written whole when it stops.
#include "game/replay/ReplayFile.h"

#include <filesystem>
#include <string>

namespace brimlo {

class SessionRecorder {
public:
    SessionRecorder(game::ReplayHeader header, std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    const game::ReplayHeader& header() const { return replay_.header; }
    // An input entering before the frame after `frame` frames have run.
    void Add(std::int64_t frame, game::ReplayEvent event);
    void Digest(std::int64_t frame, nlohmann::ordered_json state);
    std::size_t events() const { return events_; }
    // Seals the replay at `frame` with the state then and writes it (whole or not at all).
    bool Finish(std::int64_t frame, nlohmann::ordered_json state, std::string& error);

private:
    std::filesystem::path file_;
    game::Replay replay_;
    std::size_t events_ = 0;
};

}  // namespace brimlo
