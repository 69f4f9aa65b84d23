/*
 * Runs queued jobs one at a time on a thread started by the first Post. The mutex guards the queue
 * and both flags; wake_ tells Run of work or stopping, and idle_ tells WaitIdle that the queue has
 * drained.
 */
#include "engine/standins/WorkerThread.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <exception>
#include <string>

namespace engine {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so Run cannot miss the wake-up between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> job) {
    if (!job) return;
    if (!BRIMLO_THREADS) {
        // A build without threads (the browser's) runs the job now, on the calling thread.
        RunJob(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void WorkerThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    // A job leaves the queue before it runs, so an empty queue alone does not mean idle.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void WorkerThread::RunJob(const std::function<void()>& job) {
    std::string failure;
    try {
        job();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // The console belongs to the main thread.
    if (!failure.empty()) MainThread::Post([failure] { Debug::LogError("background job failed: " + failure); });
}

void WorkerThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        // Stopping ends the loop only once the queue is empty.
        if (jobs_.empty()) break;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so other threads, or the job itself, can Post.
        lock.unlock();
        RunJob(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace engine
