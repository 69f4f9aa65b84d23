#pragma once
// A list of listeners that UI controls call (a click, a changed value); each call is guarded.
#include "engine/core/Errors.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.push_back({next_, std::move(listener)});
        return next_++;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener in the order added; one that throws is reported and the rest still run.
    void Invoke(std::string_view where, Args... args) {
        const auto snapshot = listeners_;  // listeners may add or remove listeners
        for (const Entry& e : snapshot) Guarded(where, [&] { e.fn(args...); });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int next_ = 1;
};

}  // namespace engine
