#pragma once
// A type-erased stream of values with the filters the game uses (Where, Select, Take, Skip).
#include "engine/core/Subject.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

template <class T>
class Observable {
public:
    using Handler = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Handler)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}
    // A view of a subject that lives as long as the process (the broker's, the runtime's); for a
    // shorter-lived source subscribe to it directly.
    static Observable From(Subject<T>& subject) {
        return Observable([&subject](Handler h) { return subject.Subscribe(std::move(h)); });
    }

    Subscription Subscribe(Handler handler) const {
        return subscribe_ ? subscribe_(std::move(handler)) : Subscription{};
    }

    Observable Where(std::function<bool(const T&)> predicate) const {
        auto source = subscribe_;
        return Observable([source, predicate](Handler h) {
            return source([predicate, h](const T& v) {
                if (predicate(v)) h(v);
            });
        });
    }

    template <class Fn, class U = std::decay_t<std::invoke_result_t<Fn, const T&>>>
    Observable<U> Select(Fn fn) const {
        auto source = subscribe_;
        return Observable<U>([source, fn](typename Observable<U>::Handler h) {
            return source([fn, h](const T& v) { h(fn(v)); });
        });
    }

    // Only the first n values; the upstream subscription ends after the n-th.
    Observable Take(int n) const {
        auto source = subscribe_;
        return Observable([source, n](Handler h) {
            auto state = std::make_shared<TakeState>();
            state->left = n;
            if (n <= 0) return Subscription{};
            state->upstream = source([state, h](const T& v) {
                if (state->left <= 0) return;
                --state->left;
                h(v);
                if (state->left == 0) state->upstream.Dispose();
            });
            if (state->left == 0) state->upstream.Dispose();
            return Subscription([state] { state->upstream.Dispose(); });
        });
    }
    Observable First() const { return Take(1); }

    Observable Skip(int n) const {
        auto source = subscribe_;
        return Observable([source, n](Handler h) {
            auto skipped = std::make_shared<int>(0);
            return source([skipped, n, h](const T& v) {
                if (*skipped < n) {
                    ++*skipped;
                    return;
                }
                h(v);
            });
        });
    }

private:
    struct TakeState {
        int left = 0;
        Subscription upstream;
    };
    SubscribeFn subscribe_;
};

}  // namespace engine
