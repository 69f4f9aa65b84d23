/*
 * Passes work from other threads to the main one through a queue in CoreModuleState: Post adds
 * under the mutex, Drain takes the whole batch and runs it. The owner set by BindToCurrentThread
 * is what IsMainThread compares with.
 */
#include "engine/core/MainThread.h"

#include "engine/core/CoreModuleState.h"
#include "engine/core/Errors.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Queue = MainThreadQueue;

Queue& TheQueue() { return CoreModuleState::Get().mainThread; }

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

std::size_t MainThread::Drain() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        if (q.items.empty()) return 0;
        // Swapped out under the lock and run without it, so work may call Post itself; the new
        // item lands in items and waits.
        q.running.swap(q.items);
    }
    const std::size_t n = q.running.size();
    for (auto& work : q.running) Guarded("MainThread work", work);
    q.running.clear();
    return n;
}

bool MainThread::IsMainThread() {
    return TheQueue().owner.load() == std::this_thread::get_id();
}

std::size_t MainThread::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void MainThread::BindToCurrentThread() {
    TheQueue().owner.store(std::this_thread::get_id());
}

}  // namespace engine
