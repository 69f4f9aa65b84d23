#pragma once
// The one hand-off from worker threads to the main thread: work posted from any thread runs on
// the main thread when the player loop drains the queue, after the input phase and before Update.
#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    // Queues work to run on the main thread; safe from any thread, never blocks on game code.
    static void Post(std::function<void()> work);
    // Runs everything posted so far, in posting order; work posted while draining waits for the
    // next drain. Each item is guarded: an exception becomes an error line and the rest still run.
    // Called by the player loop; returns the number of items run.
    static std::size_t Drain();
    // Whether the caller is the thread that first used the engine (the thread running the loop).
    static bool IsMainThread();
    // Items waiting; for tests and diagnostics.
    static std::size_t Pending();
    // Marks the calling thread as the main thread (the player loop does it on its first tick).
    static void BindToCurrentThread();
};

}  // namespace engine
