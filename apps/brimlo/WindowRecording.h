#pragma once
// `brimlo --record FILE`: the window's session recorded as a replay that `brimlo-sim --replay`
// plays headless. Frames run at a fixed time while recording, so the replay needs no frame times.
#include "engine/core/PlayerLoop.h"
#include "game/app/BootOptions.h"
#include "game/replay/ReplayRecorder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimlo {

class WindowRecording {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Takes "NAME FILE" (--record, --replay) out of the arguments; false with `error` set when it has no file.
    static bool TakeArgument(std::vector<std::string>& args, const char* name, std::optional<std::filesystem::path>& file,
                             std::string& error);

    // Before the boot: fixes the seed and reads the store as it is.
    WindowRecording(std::filesystem::path file, game::BootOptions& boot);
    ~WindowRecording();
    WindowRecording(const WindowRecording&) = delete;
    WindowRecording& operator=(const WindowRecording&) = delete;

    // Once the window is open and the game booted: starts listening to the input.
    void Start();
    // Writes the file; false with `error` set when it could not be.
    bool Finish(std::string& error);

private:
    std::filesystem::path file_;
    game::BootOptions boot_;
    std::vector<game::ReplayStoreEntry> store_;
    std::unique_ptr<game::ReplayRecorder> recorder_;
    engine::SystemHandle system_;
};

}  // namespace brimlo
