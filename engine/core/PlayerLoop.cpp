/*
 * Advances the engine one frame per Tick: it measures how far the clock moved, writes the result
 * into the runtime's time state and then runs the phases in a fixed order. Systems live in the
 * runtime and a handle carries only an id, so joining and leaving the loop both go through
 * Runtime::Get(). The headless driver moves its own test clock first and then calls the same Tick,
 * so a frame lasts as long as its caller says.
 */
#include "engine/core/PlayerLoop.h"

#include "engine/core/Errors.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

PlayerLoop::PlayerLoop(IClock& clock) : clock_(clock), last_(clock.Now()) {
    MainThread::BindToCurrentThread();
}

void PlayerLoop::Tick() {
    Runtime& rt = Runtime::Get();
    TimeState& t = rt.time;

    const double now = clock_.Now();
    // A clock that steps back counts as no time passed; last_ still follows it, so the next frame
    // measures from the new reading.
    const double real = std::max(0.0, now - last_);
    last_ = now;
    t.unscaledDeltaTime = static_cast<float>(real);
    t.unscaledTime += real;
    t.realtime = t.unscaledTime;
    // Only game time is clipped and scaled. With a real step of 2 s, a maximum of 0.1 and a scale
    // of 0.5, game time moves 0.05 s and unscaled time the full 2 s.
    const double clipped = std::min(real, static_cast<double>(t.maximumDeltaTime));
    const double game = t.gameTimeHeld ? 0.0 : clipped * t.timeScale;
    t.deltaTime = static_cast<float>(game);
    t.time += game;
    ++t.frameCount;

    rt.RunStarts();

    t.fixedAccumulator += game;
    // Bounds the steps of one frame: a maximum of 0.25 s with steps of 0.1 s allows ceil(2.5) = 3.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime));
    for (int steps = 0; t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < maxSteps; ++steps) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        rt.RunFixedUpdate();
        rt.RunSystems(LoopPhase::PhysicsStep);
        t.inFixedStep = false;
    }
    // Backlog beyond the step limit is dropped down to one step, so a slow frame cannot burden the
    // following ones.
    t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));

    rt.RunSystems(LoopPhase::Input);
    MainThread::Drain();
    rt.RunUpdate();
    rt.routines.Tick();
    rt.RunSystems(LoopPhase::Tweens);
    rt.RunLateUpdate();
    rt.RunSystems(LoopPhase::Render);
    rt.RunSystems(LoopPhase::EndOfFrame);
    rt.FlushDestroyed();
    SceneManager::ProcessAsyncLoads();
    rt.FlushDestroyed();
}

SystemHandle PlayerLoop::AddSystem(LoopPhase phase, int order, std::function<void()> tick,
                                   std::function<void()> reset) {
    Runtime& rt = Runtime::Get();
    int id = rt.nextSystemId++;
    rt.AddSystem({id, phase, order, std::move(tick), std::move(reset)});
    return SystemHandle(id);
}

SystemHandle& SystemHandle::operator=(SystemHandle&& other) noexcept {
    if (this != &other) {
        // The handle's own system must leave first; overwriting the id would strand it in the
        // loop.
        Remove();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void SystemHandle::Remove() {
    if (id_ == 0) return;
    Runtime::Get().RemoveSystem(std::exchange(id_, 0));
}

namespace {

double CheckedFrameTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        throw InvalidOperationError(fmt::format("HeadlessDriver: a frame time of {} s is not a positive length", seconds));
    return seconds;
}

}  // namespace

// Members are built in declaration order: the frame time is checked before the loop exists, and
// clock_ is ready when loop_ reads it.
HeadlessDriver::HeadlessDriver(double frameSeconds) : frameSeconds_(CheckedFrameTime(frameSeconds)), loop_(clock_) {}

void HeadlessDriver::Frame(double seconds) {
    clock_.Advance(seconds);
    loop_.Tick();
}

void HeadlessDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(frameSeconds_);
}

std::int64_t HeadlessDriver::FramesFor(double seconds) const {
    if (!std::isfinite(seconds) || seconds < 0.0)
        throw InvalidOperationError(fmt::format("HeadlessDriver::Seconds: {} is not a length of time", seconds));
    // At 1/60 s per frame, 0.02 s is 1.2 frames and runs 1; 0.008 s is 0.48 and runs none.
    const double frames = std::round(seconds / frameSeconds_);
    // Compared as a double, because casting a value outside the integer's range is undefined.
    if (frames > static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2))
        throw InvalidOperationError(fmt::format("HeadlessDriver::Seconds: {} s is too many frames of {} s", seconds, frameSeconds_));
    return static_cast<std::int64_t>(frames);
}

void HeadlessDriver::Seconds(double seconds) {
    for (std::int64_t i = 0, n = FramesFor(seconds); i < n; ++i) Frame(frameSeconds_);
}

}  // namespace engine
