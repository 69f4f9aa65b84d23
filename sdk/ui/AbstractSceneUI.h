#pragma once
// The base of a scene's UI object: finds the scene's UI root by name, finds panels under it by
// name (each looked up once), and shows or hides them.
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "sdk/ui/AbstractPanel.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace sdk {

class AbstractSceneUI {
public:
    explicit AbstractSceneUI(std::string sceneUIName);
    virtual ~AbstractSceneUI();
    AbstractSceneUI(const AbstractSceneUI&) = delete;
    AbstractSceneUI& operator=(const AbstractSceneUI&) = delete;

    // The root and the panel cache, shared with the reactions of the subscriptions: those end with
    // the root object, not with this object, which its owner may replace sooner.
    class Panels {
    public:
        explicit Panels(std::string sceneUIName) : _sceneUIName(std::move(sceneUIName)) {}

        const std::string& sceneUIName() const { return _sceneUIName; }
        // The active object of that name among the loaded scenes, cached until it is destroyed;
        // none when there is none.
        engine::GameObject* Root();
        // The cached panel, or the one found under the root (a child, or a path below it) and
        // cached, found or not: a name is searched only once for the life of this object.
        AbstractPanel* GetOrAddPanel(const std::string& panelName);
        // Activates the panel's object and returns the panel; none, doing nothing, without one.
        AbstractPanel* ShowPanel(const std::string& panelName);
        // Deactivates the panel's object; nothing without one.
        void HidePanel(const std::string& panelName);
        // How many times a name was searched for under the root.
        int searches() const { return searches_; }

    private:
        std::string _sceneUIName;
        engine::Ref<engine::GameObject> _gameObject;
        std::map<std::string, engine::Ref<AbstractPanel>, std::less<>> _panels;
        int searches_ = 0;
    };

    const std::shared_ptr<Panels>& panels() const { return panels_; }

protected:
    engine::GameObject* Root() { return panels_->Root(); }
    AbstractPanel* GetOrAddPanel(const std::string& panelName) { return panels_->GetOrAddPanel(panelName); }
    AbstractPanel* ShowPanel(const std::string& panelName) { return panels_->ShowPanel(panelName); }
    void HidePanel(const std::string& panelName) { panels_->HidePanel(panelName); }

    // Ties a subscription to the root object: it ends when the root is destroyed. Without a root
    // it ends with this object instead.
    void AddToRoot(engine::Subscription subscription);

private:
    std::shared_ptr<Panels> panels_;
    std::vector<engine::Subscription> unrooted_;
};

}  // namespace sdk
