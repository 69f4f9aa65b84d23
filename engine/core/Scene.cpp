/*
 * Lists a scene's living roots; destroyed ones stay in roots_ until Runtime detaches them.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : roots_)
        if (!go->IsDestroyed()) out.push_back(go);
    return out;
}

}  // namespace engine
