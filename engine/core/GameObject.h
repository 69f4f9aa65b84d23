#pragma once
// A named object in a scene: tag, layer, active flags, a Transform and its components.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object at the root of a scene (the active scene when none is given).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Throws OutOfRangeError (a std::out_of_range) for a layer outside 0..31, naming the object.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // "Root/Child/Leaf".
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<Component*>& components() const { return components_; }

    // Subscriptions handed here end when this object is destroyed.
    void Own(Subscription subscription);

    // Searches of the loaded scenes; only active objects are found.
    // A name with slashes is a path from a root object ("Canvas/Panel/Button").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Index among the roots of its scene (for root objects).
    std::size_t RootIndex() const;

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
    Component* Attach(std::unique_ptr<Component> component);
    void BeforeReparent();
    void AfterReparent();
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    template <class Visit>
    void ForEachInHierarchy(bool includeInactive, Visit&& visit) const;
    static void ForEachLoadedObject(const std::function<bool(GameObject&)>& visit);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<Component*> components_;
    std::vector<Subscription> subscriptions_;
};

// Destroys an object at the end of the frame; it reads as absent at once. Children and components
// of a GameObject go with it.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after a delay of game time.
void Destroy(GameObject* object, float delaySeconds);
// Moves an object's root to the persistent scene, which survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Component");
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) out.push_back(t);
    return out;
}

template <class Visit>
void GameObject::ForEachInHierarchy(bool includeInactive, Visit&& visit) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    if (!visit(const_cast<GameObject&>(*this))) return;
    for (Transform* child : transform_.children()) child->gameObject().ForEachInHierarchy(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        if (!found) found = go.GetComponent<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachLoadedObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return true;
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachLoadedObject([&](GameObject& go) {
        if (includeInactive || go.activeInHierarchy())
            for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine
