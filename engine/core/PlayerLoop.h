#pragma once
// One frame of the engine in its fixed order, and the engine systems that run in its phases.
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>

namespace engine {

// Phases where engine systems run, in frame order:
//   time -> Starts -> fixed steps (FixedUpdate, PhysicsStep) -> Input -> main-thread hand-off
//   (MainThread::Drain) -> Update -> routines and
//   invokes -> Tweens -> LateUpdate -> Render -> end of frame (destroys, scene activation)
enum class LoopPhase { PhysicsStep, Input, Tweens, Render, EndOfFrame };

class PlayerLoop {
public:
    explicit PlayerLoop(IClock& clock);

    // Runs one frame with the time the clock moved since the previous frame (or since the loop
    // was made, for the first).
    void Tick();

    // Adds an engine system for the life of the process; `reset` runs when the runtime is reset.
    // Systems of one phase run in increasing order. A system added while systems are running
    // (from inside a tick) joins when that phase ends.
    static int AddSystem(LoopPhase phase, int order, std::function<void()> tick,
                         std::function<void()> reset = {});
    static void RemoveSystem(int id);

private:
    IClock& clock_;
    double last_;
};

// Ticks the loop on a test clock at a fixed frame time: tests, tools and the simulator.
class HeadlessDriver {
public:
    // A frame time that is not a positive finite number is an InvalidOperationError.
    explicit HeadlessDriver(double frameSeconds = 1.0 / 60.0);
    void Frame() { Frame(frameSeconds_); }
    void Frame(double seconds);
    void Frames(int count);
    // Runs round(seconds / frame time) frames: stepping by count, so that long runs do not drift
    // from adding up the frame time. A negative or non-finite length is an InvalidOperationError.
    void Seconds(double seconds);
    // The number of frames Seconds(seconds) runs.
    std::int64_t FramesFor(double seconds) const;
    TestClock& clock() { return clock_; }
    double frameSeconds() const { return frameSeconds_; }

private:
    double frameSeconds_;
    TestClock clock_;
    PlayerLoop loop_;
};

}  // namespace engine
