/*
 * Enters the manager object's types and actions in the engine's registries. Two component types
 * get authored names, the abstract registry type is added for references, and four GameManager
 * methods become actions that content can name.
 */
#include "game/manager/ManagerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ActionRegistry.h"
#include "game/manager/GameManager.h"
#include "game/registry/GameResources.h"

namespace game {

void RegisterManagerComponents() {
    engine::ComponentRegistry::Register<GameManager>("GameManager");
    engine::ComponentRegistry::Register<GameResources>("GameResources");
    engine::ComponentRegistry::RegisterReferenceType<sdk::AbstractGameResources>();
    // The switches the settings menu and the in-game panel bind to.
    using engine::ActionRegistry;
    // The strings are what content refers to: a method may be renamed freely, but a changed string
    // breaks the bindings that use it.
    ActionRegistry::Register<GameManager>("GameManager", "ConfigSound", &GameManager::ConfigSound);
    ActionRegistry::Register<GameManager>("GameManager", "ConfigBGSound", &GameManager::ConfigBGSound);
    ActionRegistry::Register<GameManager>("GameManager", "ChangeVibration", &GameManager::ChangeVibration);
    ActionRegistry::Register<GameManager>("GameManager", "Vibrate", &GameManager::Vibrate);
}

}  // namespace game
