#pragma once
// The date and time the game stamps on what it keeps (analytics rows, the remote configuration's
// fetch time): the system clock, or, while a session records or replays, the recording's start
// plus the game's unscaled time since the boot, so that a replay stamps the same times however
// fast the machine runs it.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
public:
    // Milliseconds since the epoch.
    static std::int64_t NowMs();
    static std::chrono::system_clock::time_point Now();
    // The system clock's milliseconds since the epoch, whatever the wall clock follows.
    static std::int64_t SystemNowMs();

    // From now on the wall clock reads `startMs` + Time::unscaledTime() (the boot resets it to 0).
    static void FollowGameTime(std::int64_t startMs);
    static void FollowSystemClock();
    // The start it follows the game's time from; none while it reads the system clock.
    static std::optional<std::int64_t> GameTimeStart();
};

}  // namespace engine
