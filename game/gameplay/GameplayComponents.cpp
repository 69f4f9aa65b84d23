#include "game/gameplay/GameplayComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/visuals/SwitchTheme.h"

namespace game {

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GamePlay>("GamePlay");
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<ThemeCharacterController>("ThemeCharacterController");
    ComponentRegistry::Register<ReceiverController>("ReceiverController");
    ComponentRegistry::Register<SwitchTheme>("SwitchTheme");
}

}  // namespace game
