/*
 * Gathers the registration calls of the game's component groups, the map manager's assets and the
 * scene file loader in one place. It has to run before content is read, since templates find
 * component types, and Resources finds loaders, through these registrations.
 */
#include "game/app/GameComponents.h"

#include "engine/core/Resources.h"
#include "game/app/SceneFile.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/MechanicsComponents.h"
#include "game/manager/ManagerComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/shop/ShopComponents.h"
#include "game/ui/ScreenComponents.h"
#include "game/ui/UIComponents.h"
#include "sdk/maps/AbstractMapManager.h"

namespace game {

void RegisterGameComponents() {
    RegisterManagerComponents();
    RegisterServiceComponents();
    RegisterGameplayComponents();
    RegisterMechanicsComponents();
    RegisterScreenComponents();
    RegisterUIComponents();
    RegisterShopComponents();
    sdk::AbstractMapManager::RegisterAssets();
    engine::Resources::RegisterLoader<SceneFile>({std::string(SceneFile::kExtension)}, &SceneFile::LoadResource);
}

}  // namespace game
