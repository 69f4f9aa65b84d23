/*
 * Resolves a scene's UI root and its panels by name and switches the panels' objects on and off.
 * Showing and hiding both go through GetOrAddPanel, which consults the cache before it searches
 * under the root. Subscriptions are handed to the root, or held here when there is none.
 */
#include "sdk/ui/AbstractSceneUI.h"

#include "engine/core/GameObject.h"

namespace sdk {

AbstractSceneUI::AbstractSceneUI(std::string sceneUIName) : panels_(std::make_shared<Panels>(std::move(sceneUIName))) {}

AbstractSceneUI::~AbstractSceneUI() = default;

engine::GameObject* AbstractSceneUI::Panels::Root() {
    if (!_gameObject) _gameObject = engine::GameObject::Find(_sceneUIName);
    return _gameObject.Get();
}

AbstractPanel* AbstractSceneUI::Panels::GetOrAddPanel(const std::string& panelName) {
    if (auto it = _panels.find(panelName); it != _panels.end()) return it->second.Get();
    AbstractPanel* panel = nullptr;
    if (engine::GameObject* root = Root()) {
        ++searches_;
        if (engine::Transform* child = root->transform().Find(panelName))
            panel = child->gameObject().GetComponent<AbstractPanel>();
    }
    // Reached without a root too, and then a null entry is stored, so a panel should first be
    // asked for once the root exists.
    _panels.emplace(panelName, engine::Ref<AbstractPanel>(panel));
    return panel;
}

AbstractPanel* AbstractSceneUI::Panels::ShowPanel(const std::string& panelName) {
    AbstractPanel* panel = GetOrAddPanel(panelName);
    if (panel) panel->gameObject().SetActive(true);
    return panel;
}

void AbstractSceneUI::Panels::HidePanel(const std::string& panelName) {
    if (AbstractPanel* panel = GetOrAddPanel(panelName)) panel->gameObject().SetActive(false);
}

void AbstractSceneUI::AddToRoot(engine::Subscription subscription) {
    if (engine::GameObject* root = Root())
        std::move(subscription).AddTo(*root);
    else
        unrooted_.push_back(std::move(subscription));
}

}  // namespace sdk
