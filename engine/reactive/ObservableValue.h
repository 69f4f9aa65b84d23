#pragma once
// A value that notifies subscribers when it changes; a new subscriber gets the current value at once.
#include "engine/core/Observable.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

template <class T>
class ObservableValue {
public:
    using Handler = std::function<void(const T&)>;

    ObservableValue() : state_(std::make_shared<State>()) {}
    explicit ObservableValue(T initial) : state_(std::make_shared<State>()) { state_->value = std::move(initial); }
    // `name` is what the error line of a throwing subscriber calls this value.
    ObservableValue(T initial, std::string name) : state_(std::make_shared<State>(std::move(name))) {
        state_->value = std::move(initial);
    }
    // One value, one set of subscribers: copies would alias them, so there are none.
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;
    ObservableValue(ObservableValue&&) noexcept = default;
    ObservableValue& operator=(ObservableValue&&) noexcept = default;

    const T& Value() const { return state_->value; }
    // Notifies only when the new value differs from the current one.
    void SetValue(const T& value) {
        if (state_->value == value) return;
        SetValueAndForceNotify(value);
    }
    // Notifies even when the value is unchanged. A subscriber that throws is reported and the
    // others are still notified.
    void SetValueAndForceNotify(const T& value) {
        auto keep = state_;
        keep->value = value;
        T copy = keep->value;  // a handler may set the value again
        keep->subject.OnNext(copy);
    }

    // The current value reaches the new subscriber at once; if it throws there, that is
    // reported and the subscription still stands.
    Subscription Subscribe(Handler handler) const {
        auto keep = state_;
        T current = keep->value;
        DeliverFirst(*keep, handler, current);
        return keep->subject.Subscribe(std::move(handler));
    }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](Handler h) -> Subscription {
            auto s = weak.lock();
            if (!s) return {};
            T current = s->value;
            DeliverFirst(*s, h, current);
            return s->subject.Subscribe(std::move(h));
        });
    }
    Observable<T> Where(std::function<bool(const T&)> predicate) const { return AsObservable().Where(std::move(predicate)); }

    // What error lines call this value.
    std::string Name() const { return state_->subject.Name(); }

private:
    struct State {
        State() : subject(std::string(), "ObservableValue") {}
        explicit State(std::string name) : subject(std::move(name), "ObservableValue") {}
        T value{};
        Subject<T> subject;
    };
    static void DeliverFirst(State& s, const Handler& handler, const T& current) {
        GuardedAt([&] { return "a new subscriber of " + s.subject.Name(); }, [&] { handler(current); });
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
