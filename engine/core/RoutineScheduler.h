#pragma once
// Runs timed routines and delayed invokes in the routine phase of the frame.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <functional>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

enum class WaitKind { None, Frame, GameTime, RealTime, Until };

struct Routine {
    RoutineId id = 0;
    Ref<Component> owner;
    Coroutine body;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    std::int64_t frame = 0;  // frame at suspension
    double until = 0.0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineId Start(Component& owner, Coroutine body);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over, then runs due invokes.
    void Tick();
    void Clear();
    std::size_t RunningCount() const;

    void Invoke(Component& owner, std::string name, std::function<void()> fn, double delay, double rate);
    void CancelInvoke(const Component& owner, std::string_view name);  // empty name: all
    bool IsInvoking(const Component& owner, std::string_view name) const;

private:
    struct Delayed {
        Ref<Component> owner;
        std::string name;
        std::function<void()> fn;
        double due;
        double rate;  // < 0: once
        std::int64_t frame;
        bool cancelled = false;
    };
    void Resume(Routine& r);
    void Compact();
    bool Due(const Routine& r) const;

    std::vector<std::unique_ptr<Routine>> routines_;
    std::deque<Delayed> invokes_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
