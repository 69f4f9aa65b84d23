#pragma once
// `brimlo --replay FILE`: a recorded session played in the window at its recorded speed (space
// pauses, the right arrow steps one frame), in a fresh data folder holding the recorded store.
#include "TempFolder.h"

#include "engine/backend/sdl/SdlApp.h"
#include "game/app/BootOptions.h"
#include "game/replay/ReplayFile.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace brimlo {

class WindowReplay final : public engine::SdlFrameFeed {
public:
    // The replay of `file` on `content`, or none with `error` saying why it cannot be played.
    static std::optional<WindowReplay> Load(const std::filesystem::path& file, const std::filesystem::path& content,
                                            std::string& error);

    // Boot options and window options as the recording's header says.
    bool Prepare(game::BootOptions& boot, engine::SdlAppOptions& window, std::string& error);
    // After the window closed: whether the state is the recorded end state (differences on `out`).
    bool Compare(std::ostream& out) const;

    bool BeforeFrame() override;
    bool Finished() const override { return finished_; }
    void TogglePause() override { paused_ = !paused_; }
    void Step() override { step_ = true; }

    WindowReplay(WindowReplay&&) = default;
    WindowReplay& operator=(WindowReplay&&) = default;

private:
    explicit WindowReplay(game::Replay replay) : replay_(std::move(replay)) {}

    game::Replay replay_;
    std::unique_ptr<TempFolder> data_;
    std::size_t next_ = 0;
    bool paused_ = false;
    bool step_ = false;
    bool finished_ = false;
};

}  // namespace brimlo
