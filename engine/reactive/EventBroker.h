#pragma once
// The process-wide publish/subscribe broker, keyed by record type; delivery is synchronous and a
// subscriber that throws is reported ("subscriber 1 of EventBroker<LoadMapEvent>") without
// keeping the record from the others.
#include "engine/core/Observable.h"
#include "engine/reactive/ReactiveModuleState.h"

#include <string>

namespace engine {

class EventBroker {
public:
    template <class T>
    static void Publish(const T& record) {
        SubjectFor<T>().OnNext(record);
    }
    template <class T>
    static Observable<T> Receive() {
        return Observable<T>::From(SubjectFor<T>());
    }
    template <class T>
    static std::size_t SubscriberCount() {
        return SubjectFor<T>().SubscriberCount();
    }

private:
    template <class T>
    static Subject<T>& SubjectFor() {
        // The subject lives in the module's state; this only keeps the way to it.
        static Subject<T>& subject = ReactiveModuleState::Get().BrokerSubject<T>();
        return subject;
    }
};

}  // namespace engine
