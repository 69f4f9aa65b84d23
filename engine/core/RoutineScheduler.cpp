/*
 * Steps coroutines and delayed calls on behalf of components. Start runs a routine up to its first
 * suspension, and Tick later resumes it once the wait recorded in its Routine is over, then fires
 * the invokes that are due. Stopping and cancelling only set flags; Compact takes the marked
 * entries out, and only while depth_ is zero, meaning that no tick or routine step is on the
 * stack. That lets a routine stop itself, and lets Tick walk its lists by index.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-9;  // frame times are sums of doubles
}

RoutineId RoutineScheduler::Start(Component& owner, Coroutine body) {
    // Real ids start at 1, so 0 tells the caller there is nothing left to stop.
    if (!body.Valid()) return 0;
    auto routine = std::make_unique<Routine>();
    Routine& r = *routine;
    r.id = nextId_++;
    r.owner = Ref<Component>(&owner);
    r.body = std::move(body);
    // The promise keeps a plain pointer to the record, which stays valid when routines_ grows
    // because each record has its own allocation.
    r.body.handle().promise().routine = &r;
    r.resumePoint = r.body.handle();
    routines_.push_back(std::move(routine));
    Resume(r);  // the first step runs inside the starting call
    // Read before compacting: a routine that ended in its first step is freed there.
    const RoutineId id = r.finished || r.stopped ? 0 : r.id;
    if (depth_ == 0) Compact();
    return id;
}

void RoutineScheduler::Resume(Routine& r) {
    r.running = true;
    // Cleared so that an old wait cannot carry over; None is never due.
    r.wait = WaitKind::None;
    // The step may call Start or Stop; the raised depth keeps Compact from freeing the frame that
    // is executing.
    ++depth_;
    r.resumePoint.resume();
    --depth_;
    r.running = false;
    if (r.body.Done()) {
        r.finished = true;
        // The error is reported here rather than thrown on to whoever called Start or Tick. The
        // step may have destroyed the owner, hence the lookup that still finds destroyed ones.
        if (auto error = r.body.handle().promise().error) {
            Component* owner = r.owner.GetEvenIfDestroyed();
            ReportException(fmt::format("routine on '{}'", owner ? owner->gameObject().Path() : "?"), error);
        }
    }
}

bool RoutineScheduler::Due(const Routine& r) const {
    switch (r.wait) {
        case WaitKind::None:
            return false;
        case WaitKind::Frame:
            return Time::frameCount() > r.frame;
        case WaitKind::GameTime:
            return Time::time() + kTimeSlack >= r.until;
        case WaitKind::RealTime:
            return Time::realtimeSinceStartup() + kTimeSlack >= r.until;
        case WaitKind::Until:
            // The predicate is first asked in the frame after the suspension, even if it already
            // holds.
            return Time::frameCount() > r.frame && r.predicate && r.predicate();
    }
    return false;
}

void RoutineScheduler::Tick() {
    ++depth_;
    // Routines started during this loop already had their first step inside Start; fixing the
    // count leaves them for the next tick.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (r.stopped || r.finished || r.running) continue;
        if (!r.owner) {
            r.stopped = true;
            continue;
        }
        bool due = false;
        if (!Guarded("routine wait condition", [&] { due = Due(r); })) {
            r.stopped = true;
            continue;
        }
        if (due) Resume(r);
    }
    const std::size_t m = invokes_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Delayed* d = &invokes_[i];
        if (d->cancelled) continue;
        Component* owner = d->owner.Get();
        if (!owner) {
            d->cancelled = true;
            continue;
        }
        // An invoke never fires in the frame it was made, even with a delay of 0.
        if (Time::frameCount() <= d->frame || Time::time() + kTimeSlack < d->due) continue;
        std::function<void()> fn = d->rate > 0.0 ? d->fn : std::move(d->fn);
        if (d->rate > 0.0) {
            // Counted from the planned time, so lateness does not add up: due at 1.0 with rate 0.5
            // and fired at 1.02, it is next due at 1.5. After a long frame it catches up by one
            // call per frame.
            d->due += d->rate;
            d->frame = Time::frameCount();
        } else {
            // Marked before the call, so inside its own callback a one-time invoke no longer
            // counts as invoking.
            d->cancelled = true;
        }
        Guarded(fmt::format("invoke '{}' on '{}'", d->name, owner->gameObject().Path()), fn);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    // Destroying a frame runs destructors of its locals; take them out first so that those
    // destructors can start or stop routines safely.
    std::vector<std::unique_ptr<Routine>> ended;
    for (auto& r : routines_)
        if (r->stopped || r->finished) ended.push_back(std::move(r));
    if (ended.empty() && std::none_of(invokes_.begin(), invokes_.end(), [](auto& d) { return d.cancelled; }))
        return;
    // Moving the ended routines out left null slots, which are removed here.
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return !r; });
    std::erase_if(invokes_, [](const Delayed& d) { return d.cancelled; });
    // A destructor that calls Stop now only marks its target, which a later Compact removes.
    ++depth_;
    ended.clear();
    --depth_;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& r : routines_)
        if (r && r->id == id) r->stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (auto& r : routines_) {
        if (r && r->owner.GetEvenIfDestroyed() == &owner && !r->finished) {
            r->stopped = true;
            any = true;
        }
    }
    if (any) Compact();
}

void RoutineScheduler::Clear() {
    ++depth_;
    routines_.clear();
    invokes_.clear();
    --depth_;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](auto& r) { return r && !r->stopped && !r->finished; }));
}

// A negative delay counts as 0, and a rate of 0 or less means a single call.
void RoutineScheduler::Invoke(Component& owner, std::string name, std::function<void()> fn, double delay,
                              double rate) {
    invokes_.push_back({Ref<Component>(&owner), std::move(name), std::move(fn), Time::time() + std::max(delay, 0.0),
                        rate, Time::frameCount()});
}

// Owners are matched by address even once destroyed, so a component can still cancel its invokes
// while it is being torn down.
void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& d : invokes_)
        if (d.owner.GetEvenIfDestroyed() == &owner && (name.empty() || d.name == name)) d.cancelled = true;
    Compact();
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Delayed& d) {
        return !d.cancelled && d.owner.GetEvenIfDestroyed() == &owner && (name.empty() || d.name == name);
    });
}

}  // namespace engine
