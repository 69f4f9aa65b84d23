#pragma once
// A loaded scene: a name and its root GameObjects in order.
#include <string>
#include <vector>

namespace engine {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Roots that have not been destroyed, in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;
    friend void DontDestroyOnLoad(GameObject* object);
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
