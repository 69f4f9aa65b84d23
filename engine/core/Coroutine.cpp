/*
 * Records in the scheduler's Routine what a suspended coroutine waits for, and passes control
 * between nested coroutines. Nested levels share the outermost one's record, whose resumePoint is
 * the handle that suspended last.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Routine* Suspend(Coroutine::Handle h, WaitKind kind) {
    Routine* r = h.promise().routine;
    // Without a routine nothing is recorded, and the null result makes the caller skip its own
    // field.
    if (r) {
        r->wait = kind;
        r->frame = Time::frameCount();
        r->resumePoint = h;
    }
    return r;
}

}  // namespace

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    // A nested coroutine hands control straight back to its parent; only the outermost one marks
    // the routine finished.
    if (promise.continuation) return promise.continuation;
    if (promise.routine) promise.routine->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    // Copied before the child runs, so its waits land in the same record.
    handle_.promise().routine = parent.promise().routine;
    handle_.promise().continuation = parent;
    return handle_;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept { Suspend(h, WaitKind::Frame); }

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    if (Routine* r = Suspend(h, WaitKind::GameTime)) r->until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    if (Routine* r = Suspend(h, WaitKind::RealTime)) r->until = Time::realtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Coroutine::Handle h) noexcept {
    if (Routine* r = Suspend(h, WaitKind::Until)) r->predicate = std::move(predicate);
}

}  // namespace engine
