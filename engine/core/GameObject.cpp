/*
 * Keeps the object tree, the root lists of the scenes and the active flags in step with each
 * other. Objects and components are owned by ObjectRegistry; the pointers held here and in a
 * scene's roots_ are plain ones. An object without a parent stands in the roots_ of its scene, and
 * its descendants carry the same scene_. Activation flows from a parent down through
 * RefreshActive, which hands the components of changed objects to Runtime. The searches walk the
 * roots of the loaded scenes and then the persistent one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    Runtime& rt = Runtime::Get();
    GameObject* go = ObjectRegistry::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    Scene& target = scene ? *scene : rt.SceneForNewObject();
    go->scene_ = &target;
    target.roots_.push_back(go);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw OutOfRangeError(fmt::format("GameObject '{}': layer {} is outside 0..31", Path(), layer));
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    // A root counts as having an active parent. Under an inactive parent the new activeSelf_ is
    // stored, but activeInHierarchy_ stays false and no component is told until that parent comes
    // on.
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // First settle the flags of the whole subtree, then run callbacks, so that a callback sees a
    // consistent hierarchy.
    std::vector<GameObject*> changed;
    auto settle = [&changed](auto& self, GameObject& go, bool parentOn) -> void {
        bool now = go.activeSelf_ && parentOn;
        // The children depend on this object only through activeInHierarchy_, so an unchanged
        // value means nothing below changes: a child switched off by its own activeSelf_ stops the
        // walk when its parent comes on.
        if (now == go.activeInHierarchy_) return;
        go.activeInHierarchy_ = now;
        changed.push_back(&go);
        for (Transform* child : go.transform_.children()) self(self, child->gameObject(), now);
    };
    settle(settle, *this, parentActive);
    Runtime& rt = Runtime::Get();
    for (GameObject* go : changed) {
        if (go->IsDestroyed()) continue;
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i];
            if (c->IsDestroyed()) continue;
            // Read afresh for each component: if a callback switches this object again, the nested
            // pass runs first and the components left here follow the newest state.
            if (go->activeInHierarchy_)
                rt.ActivateComponent(*c);
            else
                rt.DeactivateComponent(*c);
        }
    }
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name_ + "/" + path;
    return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = ObjectRegistry::Get().Adopt(std::move(component));
    c->gameObject_ = this;
    components_.push_back(c);
    // Told last, so that whatever this runs finds gameObject_ set and the component in the list.
    Runtime::Get().OnComponentAttached(*c);
    return c;
}

void GameObject::Own(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

// Must run while the old parent link and scene_ still stand, since they decide whether this object
// is in a root list.
void GameObject::BeforeReparent() {
    if (!transform_.parent() && scene_) std::erase(scene_->roots_, this);
}

void GameObject::AfterReparent() {
    Transform* parent = transform_.parent();
    if (parent) {
        SetSceneRecursive(parent->gameObject().scene_);
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

std::size_t GameObject::RootIndex() const {
    if (!scene_) return 0;
    auto it = std::find(scene_->roots_.begin(), scene_->roots_.end(), this);
    // Gives the number of roots for an object that is not in the list, such as a child.
    return static_cast<std::size_t>(it - scene_->roots_.begin());
}

// Visits each parent before its children. A false from visit ends the search in the remaining
// scenes too, because go_on is tested on entry to every object; a destroyed object hides its
// subtree.
void GameObject::ForEachLoadedObject(const std::function<bool(GameObject&)>& visit) {
    Runtime& rt = Runtime::Get();
    bool go_on = true;
    auto walk = [&](auto& self, GameObject& go) -> void {
        if (!go_on || go.IsDestroyed()) return;
        if (!visit(go)) {
            go_on = false;
            return;
        }
        for (Transform* child : go.transform_.children()) self(self, child->gameObject());
    };
    auto scene = [&](Scene* s) {
        if (!s) return;
        for (GameObject* root : s->roots_) walk(walk, *root);
    };
    for (auto& s : rt.scenes) scene(s.get());
    scene(rt.persistent.get());
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        ForEachLoadedObject([&](GameObject& go) {
            if (go.activeInHierarchy_ && go.name_ == nameOrPath) found = &go;
            return found == nullptr;
        });
        return found;
    }
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    auto slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    // "/Canvas/Panel/Button" loses its first slash, then splits into rootName "Canvas" and rest
    // "Panel/Button".
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    Runtime& rt = Runtime::Get();
    auto inScene = [&](Scene* s) {
        if (!s || found) return;
        for (GameObject* root : s->roots_) {
            if (root->IsDestroyed() || root->name_ != rootName) continue;
            Transform* t = root->transform_.Find(rest);
            // Several roots may share a name, so a missing or inactive match here moves on to the
            // next one.
            if (t && t->gameObject().activeInHierarchy_) {
                found = &t->gameObject();
                return;
            }
        }
    };
    for (auto& s : rt.scenes) inScene(s.get());
    inScene(rt.persistent.get());
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == tag) found = &go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoadedObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == tag) out.push_back(&go);
        return true;
    });
    return out;
}

void Destroy(GameObject* object) {
    if (object && !object->IsDestroyed()) Runtime::Get().MarkDestroyed(*object);
}

void Destroy(Component* component) {
    if (component && !component->IsDestroyed()) Runtime::Get().MarkDestroyed(*component);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    Runtime::Get().DestroyLater(*object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    Runtime& rt = Runtime::Get();
    GameObject& root = object->transform().root().gameObject();
    Scene& persistent = rt.EnsurePersistent();
    // Going on would move a root that is already there to the end of the list.
    if (root.scene_ == &persistent) return;
    if (root.scene_) std::erase(root.scene_->roots_, &root);
    persistent.roots_.push_back(&root);
    // Comes after the erase, which still needs the old scene_.
    root.SetSceneRecursive(&persistent);
}

}  // namespace engine
