#pragma once
// One frame of the engine in its fixed order, and the engine systems that run in its phases.
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Phases where engine systems run, in frame order:
//   time -> Starts -> fixed steps (FixedUpdate, PhysicsStep) -> Input -> main-thread hand-off
//   (MainThread::Drain) -> Update -> routines and
//   invokes -> Tweens -> LateUpdate -> Render -> end of frame (destroys, scene activation)
enum class LoopPhase { PhysicsStep, Input, Tweens, Render, EndOfFrame };

// A system's place in the loop: the system leaves when its handle ends (or Remove is called).
// Move-only; a moved-from or empty handle removes nothing, and removing twice is harmless. Ids are
// never reused, so a handle that outlives a runtime reset removes its own system or nothing.
class [[nodiscard]] SystemHandle {
public:
    SystemHandle() = default;
    SystemHandle(SystemHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    SystemHandle& operator=(SystemHandle&& other) noexcept;
    SystemHandle(const SystemHandle&) = delete;
    SystemHandle& operator=(const SystemHandle&) = delete;
    ~SystemHandle() { Remove(); }

    void Remove();
    // Leaves the system in the loop for the life of the process; the handle becomes empty.
    void KeepForProcess() { id_ = 0; }
    bool joined() const { return id_ != 0; }

private:
    friend class PlayerLoop;
    explicit SystemHandle(int id) : id_(id) {}
    int id_ = 0;
};

class PlayerLoop {
public:
    explicit PlayerLoop(IClock& clock);

    // Runs one frame with the time the clock moved since the previous frame (or since the loop
    // was made, for the first).
    void Tick();

    // Adds an engine system until its handle ends. Systems of one phase run in increasing order.
    // A system added while systems are running (from inside a tick) joins when that phase ends,
    // and one removed then stops at once. `reset` runs when the runtime is reset: for a system
    // owned by an object that outlives the reset; a module's own state is reset by ResetEngine.
    static SystemHandle AddSystem(LoopPhase phase, int order, std::function<void()> tick,
                                  std::function<void()> reset = {});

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
