#include "engine/core/WallClock.h"

#include "engine/core/CoreModuleState.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<bool>& Following() { return CoreModuleState::Get().wallClock.following; }
std::atomic<std::int64_t>& StartMs() { return CoreModuleState::Get().wallClock.startMs; }

}  // namespace

std::int64_t WallClock::SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::NowMs() {
    if (!Following().load(std::memory_order_acquire)) return SystemNowMs();
    return StartMs().load(std::memory_order_relaxed) + std::llround(Time::unscaledTime() * 1000.0);
}

std::chrono::system_clock::time_point WallClock::Now() {
    using namespace std::chrono;
    // A game-time start may lie past what the system clock's time points hold (the year 2262 where
    // they count nanoseconds): such a time reads as the last one rather than wrapping round.
    constexpr std::int64_t kLastMs = duration_cast<milliseconds>(system_clock::time_point::max().time_since_epoch()).count();
    constexpr std::int64_t kFirstMs = duration_cast<milliseconds>(system_clock::time_point::min().time_since_epoch()).count();
    return system_clock::time_point(milliseconds(std::clamp(NowMs(), kFirstMs, kLastMs)));
}

void WallClock::FollowGameTime(std::int64_t start) {
    StartMs().store(start, std::memory_order_relaxed);
    Following().store(true, std::memory_order_release);
}

void WallClock::FollowSystemClock() { Following().store(false, std::memory_order_release); }

std::optional<std::int64_t> WallClock::GameTimeStart() {
    if (!Following().load(std::memory_order_acquire)) return std::nullopt;
    return StartMs().load(std::memory_order_relaxed);
}

}  // namespace engine
