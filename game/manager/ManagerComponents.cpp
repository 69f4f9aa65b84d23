#include "game/manager/ManagerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/manager/GameManager.h"
#include "game/resources/GameResources.h"

namespace game {

void RegisterManagerComponents() {
    engine::ComponentRegistry::Register<GameManager>("GameManager");
    engine::ComponentRegistry::Register<GameResources>("GameResources");
    engine::ComponentRegistry::RegisterReferenceType<sdk::AbstractGameResources>();
}

}  // namespace game
