#pragma once
// One background thread that runs posted jobs in order; the platform stand-ins' off-main work.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThread {
public:
    WorkerThread() = default;
    // Runs the jobs still queued, then joins.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; the thread starts with the first one. A build without threads (BRIMLO_THREADS 0,
    // the browser's) runs it before Post returns. A job's exception becomes an error line on
    // the main thread.
    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run; for tests and clean exits.
    void WaitIdle();

private:
    void Run();
    static void RunJob(const std::function<void()>& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
