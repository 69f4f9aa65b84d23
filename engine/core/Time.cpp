/*
 * Static accessors over the TimeState kept in Runtime; nothing is stored here, so each call sees
 * the values as they stand at that moment. Game-time readers switch to the fixed-step values while
 * inFixedStep is set, the unscaled ones do not.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <chrono>

namespace engine {
namespace {
TimeState& T() { return Runtime::Get().time; }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return T().realtime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero, a negative number or NaN fails the comparison and leaves the previous step in place.
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds > 0.0f ? seconds : T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
std::int64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
bool Time::gameTimeHeld() { return T().gameTimeHeld; }
void Time::SetGameTimeHeld(bool held) { T().gameTimeHeld = held; }

double SystemClock::Now() const {
    using namespace std::chrono;
    // A steady clock never runs backwards, but its epoch is arbitrary: use differences, not dates.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
