#pragma once
// A value that notifies subscribers when it changes; a new subscriber gets the current value at once.
#include "engine/core/Observable.h"

#include <memory>

namespace engine {

template <class T>
class ObservableValue {
public:
    using Handler = std::function<void(const T&)>;

    ObservableValue() : state_(std::make_shared<State>()) {}
    explicit ObservableValue(T initial) : state_(std::make_shared<State>()) { state_->value = std::move(initial); }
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
    // Notifies even when the value is unchanged.
    void SetValueAndForceNotify(const T& value) {
        auto keep = state_;
        keep->value = value;
        T copy = keep->value;  // a handler may set the value again
        keep->subject.OnNext(copy);
    }

    Subscription Subscribe(Handler handler) const {
        auto keep = state_;
        T current = keep->value;
        handler(current);
        return keep->subject.Subscribe(std::move(handler));
    }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](Handler h) -> Subscription {
            auto s = weak.lock();
            if (!s) return {};
            h(s->value);
            return s->subject.Subscribe(std::move(h));
        });
    }
    Observable<T> Where(std::function<bool(const T&)> predicate) const { return AsObservable().Where(std::move(predicate)); }

private:
    struct State {
        T value{};
        Subject<T> subject;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
