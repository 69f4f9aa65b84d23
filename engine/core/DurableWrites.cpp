#include "engine/core/DurableWrites.h"

#include <atomic>

namespace engine {
namespace {

// Set at boot, before any store opens; atomics because the analytics writer may notify from its thread.
std::atomic<DurableWrites::Listener> listener{nullptr};
std::atomic<void*> listenerContext{nullptr};

}  // namespace

void DurableWrites::SetListener(Listener l, void* context) {
    listenerContext.store(context);
    listener.store(l);
}

void DurableWrites::Notify() noexcept {
    if (Listener l = listener.load()) l(listenerContext.load());
}

}  // namespace engine
