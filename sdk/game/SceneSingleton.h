#pragma once
// A component that exists once per loaded scene and dies with its scene.
#include "sdk/game/SingletonRules.h"

namespace sdk {

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() { return detail::LookupInstance<T>(_instance); }
    virtual void Init() {}

protected:
    void Awake() override {
        if (detail::Claim<T>(_instance, static_cast<T&>(*this), /*persistent=*/false)) OnAwake();
    }
    virtual void OnAwake() {}

    static inline engine::Ref<T> _instance;
};

}  // namespace sdk
