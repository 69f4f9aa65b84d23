#pragma once
// A component that exists once in the process and survives scene loads.
// T is the closed type that derives from GameSingleton<T>; subclasses of T share its instance.
#include "sdk/game/SingletonRules.h"

namespace sdk {

template <class T>
class GameSingleton : public engine::Component {
public:
    // The registered instance, found or created on demand; none for a T that cannot be created
    // and is not present in any loaded scene.
    static T* Instance() { return detail::LookupInstance<T>(_instance); }
    // An initialisation hook that the base never calls.
    virtual void Init() {}

protected:
    // The creation hook: claim or reject, then wake the survivor.
    void Awake() override {
        if (detail::Claim<T>(_instance, static_cast<T&>(*this), /*persistent=*/true)) OnAwake();
    }
    virtual void OnAwake() {}

    static inline engine::Ref<T> _instance;
};

}  // namespace sdk
