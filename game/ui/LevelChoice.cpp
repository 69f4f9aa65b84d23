/*
 * Passes a level index between scenes: Remember reuses a carrier object if it finds one, and Take
 * reads the index and destroys the carrier.
 */
#include "game/ui/LevelChoice.h"

#include "engine/core/GameObject.h"

namespace game {

void LevelChoice::Remember(int levelIndex) {
    LevelChoice* choice = engine::GameObject::FindObjectOfType<LevelChoice>(true);
    if (!choice) {
        engine::GameObject* carrier = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(carrier);
        choice = carrier->AddComponent<LevelChoice>();
    }
    choice->levelIndex = levelIndex;
}

std::optional<int> LevelChoice::Take() {
    LevelChoice* choice = engine::GameObject::FindObjectOfType<LevelChoice>(true);
    if (!choice) return std::nullopt;
    // Copied out before the destroy, since the component goes with its object.
    const int level = choice->levelIndex;
    engine::Destroy(&choice->gameObject());
    return level;
}

}  // namespace game
