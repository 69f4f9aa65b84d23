#include "game/manager/ManagerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/manager/GameManager.h"
#include "game/resources/GameResources.h"

void RegisterManagerComponents() {
    engine::ComponentRegistry::Register<GameManager>("GameManager");
    engine::ComponentRegistry::Register<GameResources>("GameResources");
    engine::ComponentRegistry::RegisterReferenceType<sdk::AbstractGameResources>();
}
