#pragma once
// The claim and lookup rules shared by the persistent and the per-scene singleton components.
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <string>
#include <type_traits>

namespace sdk::detail {

// Lookup: the registered live instance; else an active T in the loaded scenes; else a new object
// "Singleton_<qualified type name>" carrying a new T (when T can be created).
template <class T>
T* LookupInstance(engine::Ref<T>& registered) {
    if (T* live = registered.Get()) return live;
    if (T* found = engine::GameObject::FindObjectOfType<T>()) {
        registered = found;
        return found;
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        engine::GameObject* holder = engine::GameObject::Create("Singleton_" + engine::TypeName<T>());
        holder->AddComponent<T>();  // its creation hook registers it
        if (!registered) registered = holder->GetComponent<T>();
        return registered.Get();
    } else {
        return nullptr;
    }
}

// Claim: register when nothing live is registered; a second copy destroys its whole object.
// Returns whether the caller survives (and so should wake up).
template <class T>
bool Claim(engine::Ref<T>& registered, T& self, bool persistent) {
    T* live = registered.Get();
    if (!live) {
        registered = &self;
        if (persistent) engine::DontDestroyOnLoad(&self.gameObject());
        return true;
    }
    if (live != &self) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    return true;
}

// The singleton component: one registered instance per closed type T; a persistent one survives
// scene loads, the others die with their scene.
template <class T, bool Persistent>
class SingletonComponent : public engine::Component {
public:
    // The registered instance, found or created on demand; none for a T that cannot be created
    // and is not present in any loaded scene.
    static T* Instance() { return LookupInstance<T>(_instance); }
    // The registered instance, or one found in the loaded scenes; never creates one.
    static T* Existing() {
        if (T* live = _instance.Get()) return live;
        if (T* found = engine::GameObject::FindObjectOfType<T>()) _instance = found;
        return _instance.Get();
    }
    // An initialisation hook that the base never calls.
    virtual void Init() {}

protected:
    // The creation hook: claim or reject, then wake the survivor.
    void Awake() override {
        if (Claim<T>(_instance, static_cast<T&>(*this), Persistent)) OnAwake();
    }
    virtual void OnAwake() {}

    static inline engine::Ref<T> _instance;
};

}  // namespace sdk::detail
