#pragma once
// A notice that a store has just made a write durable (a preference batch committed, a batch of
// the analytics log written). A platform whose files are only copies of the real storage (the
// browser's) listens to copy them out; elsewhere nobody listens and a notice costs one test.
namespace engine {

class DurableWrites {
public:
    // One listener for the process; nullptr removes it. Called on the thread that committed.
    using Listener = void (*)(void* context);
    static void SetListener(Listener listener, void* context);
    static void Notify() noexcept;
};

}  // namespace engine
