#pragma once
// An event a component raises (a button's click, an aiming hint) that content binds to actions:
// persistent listeners read from the component's authored field, and listeners added by code.
//
// A component names it among its fields like any other, and raises it with Invoke():
//     AuthoredEvent onClick_{this, "onClick"};
//     void VisitFields(FieldVisitor& v) override { v.Field("onClick", onClick_); }
// In content the field is a list of listeners, each an object path in the same template (as
// reference fields take: "." for the root) and an action registered by a type on that object:
//     "onClick": [ { "target": "Panels/Levels", "action": "LevelSelector.GoLevel", "argument": 2 }
//     ]
#include "engine/core/ActionRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// One authored binding, resolved: the target object (a component, or a GameObject for its own
// actions) and the action called on it.
struct PersistentListener {
    Ref<Object> target;  // null when the authored target was null or has been destroyed
    const Action* action = nullptr;
    ActionArgument argument;
};

class AuthoredEvent {
public:
    // The owner and the name appear in the error lines of listeners that throw.
    explicit AuthoredEvent(const Component* owner = nullptr, std::string_view name = "event")
        : owner_(owner), name_(name) {}
    AuthoredEvent(const AuthoredEvent&) = delete;
    AuthoredEvent& operator=(const AuthoredEvent&) = delete;

    // Calls the persistent listeners in authored order, then the code listeners in the order
    // added. A listener whose target is gone is skipped; one that throws is reported as an error
    // line naming the event and the action, and the rest still run. Does not allocate.
    void Invoke();

    // A code listener, called until the subscription ends. Listeners added while the event is
    // being raised are first called the next time.
    Subscription AddListener(std::function<void()> listener);
    std::size_t listenerCount() const;

    const std::vector<PersistentListener>& persistentListeners() const;
    void SetPersistentListeners(std::vector<PersistentListener> listeners);
    void AddPersistentListener(PersistentListener listener);

    std::string_view name() const { return name_; }

private:
    struct CodeListener {
        std::uint64_t id;
        std::function<void()> fn;
        bool live;
    };
    // Shared with the subscriptions, which may outlive the event.
    struct Listeners {
        std::deque<CodeListener> entries;
        std::uint64_t nextId = 1;
        int depth = 0;
        void Remove(std::uint64_t id);
        void Compact();
    };

    void Report(std::string_view listener, std::exception_ptr error) const;

    const Component* owner_;
    std::string_view name_;
    // Replaced whole, so that raising the event holds on to the list it started with.
    std::shared_ptr<const std::vector<PersistentListener>> persistent_;
    std::shared_ptr<Listeners> code_;  // made with the first code listener
};

}  // namespace engine
