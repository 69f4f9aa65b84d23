#pragma once
// The reactive module's process-wide state: the broker's subjects, one per record type, made on
// first use and kept for the life of the process (a runtime reset keeps them; their subscribers
// end with their own subscriptions).
#include "engine/core/Subject.h"

#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

struct ReactiveModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static ReactiveModuleState& Get() {
        static ReactiveModuleState state;
        return state;
    }

    template <class T>
    Subject<T>& BrokerSubject() {
        std::lock_guard lock(mutex);
        std::shared_ptr<void>& slot = brokerSubjects[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<Subject<T>>(std::string(), "EventBroker");
        return *static_cast<Subject<T>*>(slot.get());
    }

    std::mutex mutex;  // guards the table while a type's subject is first made
    std::unordered_map<std::type_index, std::shared_ptr<void>> brokerSubjects;
};

}  // namespace engine
