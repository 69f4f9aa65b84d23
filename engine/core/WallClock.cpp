#include "engine/core/WallClock.h"

#include "engine/core/CoreModuleState.h"
#include "engine/core/Time.h"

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
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(NowMs()));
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
