#pragma once
// The process-wide publish/subscribe broker, keyed by record type; delivery is synchronous.
#include "engine/core/Observable.h"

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
        static Subject<T> subject;
        return subject;
    }
};

}  // namespace engine
