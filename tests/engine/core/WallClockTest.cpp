#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using engine::WallClock;

std::int64_t MsOf(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The clock's date follows the start it is given, however far away: a start the system clock's
// time points cannot hold reads as the last one they can, never as a date wrapped round.
TEST(WallClockTest, TheDateFollowsTheGameTimeStartWithoutWrapping) {
    const std::int64_t lastMs = MsOf(std::chrono::system_clock::time_point::max());
    struct BackToTheSystemClock {
        ~BackToTheSystemClock() { WallClock::FollowSystemClock(); }
    } guard;
    struct Case {
        const char* name;
        std::int64_t start;
    };
    const Case cases[] = {
        {"the epoch", 0},
        {"a day in 2026", 1798236983486},
        {"the last millisecond the clock holds", lastMs},
        {"the last millisecond of the year 9999", 253402300799999},
        {"far past every calendar", std::numeric_limits<std::int64_t>::max() / 2},
    };
    for (const Case& c : cases) {
        WallClock::FollowGameTime(c.start);
        const std::int64_t now = WallClock::NowMs();
        ASSERT_GE(now, c.start) << c.name;
        EXPECT_EQ(MsOf(WallClock::Now()), std::min(now, lastMs)) << c.name;
    }
}

}  // namespace
